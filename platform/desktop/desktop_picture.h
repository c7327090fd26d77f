#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/services/wallpaper.h"
#include "platform/error.h"
#include "platform/url.h"
#include "platform/value.h"

namespace desktop {

// The desktop's wallpaper as the Mac's desktop picture of each screen, through the desktop's
// own settings. The options are the desktop's own ("picture-options": "zoom" on GNOME, MATE and
// Cinnamon, "image-style" on Xfce, "FillMode" on KDE Plasma), which a change keeps as the app
// hands them back. Setting back a picture that a change replaced puts back every value that
// went with it (every workspace's, the dark style's, the options), even a picture that is no
// image the host can load.
class DesktopPicture {
 public:
  explicit DesktopPicture(services::DesktopKind desktop);

  // The monitor's picture file; nothing when the desktop shows none, one that is no file, or
  // cannot tell.
  std::optional<mac::NSURL> url(const services::WallpaperPlace& place) const;
  std::optional<mac::Value::Dictionary> options(const services::WallpaperPlace& place) const;
  // Shows the image file with the options on the monitor; an error when the file cannot be
  // shown or the desktop did not take it.
  std::shared_ptr<mac::NSError> set(const mac::NSURL& url, const services::WallpaperPlace& place,
                                    const mac::Value::Dictionary& options);

  // What the monitor shows, to draw it; an error when the desktop cannot tell.
  services::Result<services::ShownWallpaper> shown(const services::WallpaperPlace& place) const;

 private:
  std::unique_ptr<services::WallpaperSettings> settings_;
  // Every value of each picture this session replaced, by the monitor (empty for a desktop
  // with one picture for all) and the picture's path.
  std::map<std::string, std::map<std::string, services::WallpaperValues>> replaced_;
};

}  // namespace desktop
