#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/screen.h"
#include "platform/value.h"
#include "platform/workspace.h"

struct PutBackReport;

// Shows the image file at the path on the screen with the given options, else the screen's
// current ones; a failure is written to standard output.
void setDesktopImage(
    const std::string& path, const std::shared_ptr<mac::NSScreen>& screen,
    const std::optional<mac::NSWorkspaceDesktopImageOptions>& options = std::nullopt);

// At launch: puts back the pictures an earlier run recorded, on the active space now and on
// the others when the user next switches to them, unless the user chose another picture since.
void finishRecordedWallpapers(const mac::Value::Dictionary& part, PutBackReport& report);
