#pragma once

#include <memory>
#include <string>

#include "platform/screen.h"

// Shows the image file at the path on the screen with the screen's current picture options; a
// failure is written to standard output.
void setDesktopImage(const std::string& path, const std::shared_ptr<mac::NSScreen>& screen);
