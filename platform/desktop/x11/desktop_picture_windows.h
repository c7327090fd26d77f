#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/geometry.h"
#include "render/image_file.h"

namespace desktop {

// The windows that show the desktop's wallpaper, one per monitor, behind every other window:
// what the Dock's desktop-picture windows are on a Mac. The desktop draws its wallpaper
// itself, so these are the host's own: a capture of one is the wallpaper as the desktop shows
// it on that monitor.
struct DesktopPictureWindow {
  std::uint32_t number;  // far above the X server's window ids
  std::string name;      // "Desktop Picture - lake.png"
  x11::Rect frame;       // the monitor, in the X server's coordinates
};

inline constexpr const char* kDesktopPictureOwner = "Dock";

std::vector<DesktopPictureWindow> desktopPictureWindows(x11::Connection& connection);

// The wallpaper on the monitor of window NUMBER, at the monitor's size in pixels; nothing for a
// number that is no desktop-picture window now.
std::optional<render::Surface> captureDesktopPicture(x11::Connection& connection,
                                                     std::uint32_t number);

}  // namespace desktop
