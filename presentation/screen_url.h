#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/screen.h"
#include "platform/spaces.h"
#include "platform/url.h"
#include "platform/workspace.h"

// A screen and the desktop picture it showed before the presentation wallpaper, on the space
// the picture belongs to.
struct structScreenUrl {
  std::shared_ptr<mac::NSScreen> screen;
  std::optional<mac::NSURL> url;
  mac::CGSSpaceID space = 0;
  // The previous picture's options.
  std::optional<mac::NSWorkspaceDesktopImageOptions> options;
  // The presentation wallpaper put in its place; nothing when none was.
  std::optional<std::string> chosen;
};
