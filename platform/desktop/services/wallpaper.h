#pragma once

#include <string>

#include "platform/desktop/services/result.h"

// The desktop's wallpaper, as GNOME keeps it: one picture for every monitor, one for the dark
// style, and how the picture fills a monitor.

namespace desktop::services {

struct Wallpaper {
  std::string pictureUri;      // e.g. "file:///usr/share/backgrounds/gnome/adwaita-l.webp"
  std::string pictureUriDark;  // the picture while the desktop's dark style is on
  std::string pictureOptions;  // "none", "wallpaper", "centered", "scaled", "stretched", "zoom"
                               // or "spanned"

  bool operator==(const Wallpaper&) const = default;
};

Result<Wallpaper> readWallpaper();
// The colour around and behind the picture, as "#rrggbb".
Result<std::string> readWallpaperColour();
// Whether the desktop is in its dark style, which shows the dark picture.
Result<bool> prefersDarkStyle();
// Changes the three together; an options text the desktop does not know changes nothing.
Status writeWallpaper(const Wallpaper& wallpaper);

}  // namespace desktop::services
