#pragma once

#include <string>

#include "render/image_file.h"

namespace desktop {

// A rectangle in pixels of the whole desktop, y down.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// What the desktop's wallpaper looks like on one monitor, as GNOME draws it: the picture at
// PICTURE placed by its picture options on the background COLOUR ("#rrggbb"), at the monitor's
// size. "spanned" lays one picture over DESKTOP, the bounds of every monitor, and the monitor
// shows its part. A picture that cannot be loaded leaves the colour alone.
render::Surface desktopPicturePixels(const std::string& picture, const std::string& options,
                                     const std::string& colour, PixelRect monitor,
                                     PixelRect desktop);

}  // namespace desktop
