#pragma once

#include <nlohmann/json.hpp>

#include "platform/window.h"

// What both hosts' "coverWindows" tell of the app's own windows.

// A window that covers the desktop: borderless, at the backstop-menu level.
bool isCoverWindow(const mac::NSWindow& window);

// The size of the picture a cover window shows, [width, height]; null while it shows its
// default background.
nlohmann::json coverPictureSize(const mac::NSWindow& window);
