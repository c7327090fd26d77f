#pragma once

#include <string>

#include "platform/desktop/services/wallpaper.h"
#include "render/image_file.h"

namespace desktop {

// A rectangle in pixels of the whole desktop, y down.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// What the desktop's wallpaper looks like on one monitor, as the desktops draw it: the picture
// placed as SHOWN says on its background colour or gradient ("#rrggbb"), at the monitor's size.
// "spanned" lays one picture over DESKTOP, the bounds of every monitor, and the monitor shows
// its part. A picture that cannot be loaded leaves the background alone.
render::Surface desktopPicturePixels(const services::ShownWallpaper& shown, PixelRect monitor,
                                     PixelRect desktop);

}  // namespace desktop
