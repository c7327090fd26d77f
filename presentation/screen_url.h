#pragma once

#include <memory>
#include <optional>

#include "platform/screen.h"
#include "platform/url.h"

// A screen and the desktop picture it showed before the presentation wallpaper.
struct structScreenUrl {
  std::shared_ptr<mac::NSScreen> screen;
  std::optional<mac::NSURL> url;
};
