#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/services/desktop_identity.h"
#include "platform/desktop/services/result.h"

// The desktop's wallpaper, through each desktop's own settings: GNOME's and Cinnamon's
// picture-uri, MATE's picture-filename (one picture for every monitor), Xfce's last-image of
// each monitor and workspace in xfconf, KDE Plasma's org.kde.image wallpaper of each of its
// desktops.

namespace desktop::services {

// A monitor, as the desktops tell them apart, and the workspaces the window manager keeps.
struct WallpaperPlace {
  std::string monitor;  // the RandR name, "HDMI-1"
  int index = 0;        // its place in the list of monitors, the primary one first
  int workspaces = 1;
  int currentWorkspace = 0;
};

// What a monitor shows, to draw it as the desktop does.
struct ShownWallpaper {
  std::string picture;  // a path; empty when the desktop shows no picture file
  // The picture the settings name as the monitor's own: the same but for GNOME's dark style,
  // which shows a second one.
  std::string chosenPicture;
  // How it fills the monitor, by GNOME's names: "none", "wallpaper" (tiled), "centered",
  // "scaled", "stretched", "zoom" or "spanned".
  std::string placement = "zoom";
  std::string colour = "#000000";  // around and behind the picture
  // A gradient from the colour to the second one: "solid", "horizontal-gradient" (left to
  // right) or "vertical-gradient" (top to bottom).
  std::string secondColour = "#000000";
  std::string shading = "solid";
};

// Every value of the desktop's settings that makes up a monitor's wallpaper, by key, as
// GVariant text; nothing for a value that was not set. Written back, they put the wallpaper
// back as it was, also a picture that is no image file (a slideshow, a missing file).
using WallpaperValues = std::vector<std::pair<std::string, std::optional<std::string>>>;

class WallpaperSettings {
 public:
  virtual ~WallpaperSettings() = default;

  // Whether one setting holds the picture of every monitor.
  virtual bool onePictureForAll() const = 0;
  virtual Result<ShownWallpaper> shown(const WallpaperPlace& place) const = 0;
  // The monitor's options, under the desktop's own keys ("picture-options", "image-style",
  // "FillMode"), as texts.
  virtual Result<std::map<std::string, std::string>> options(const WallpaperPlace& place) const = 0;
  virtual Result<WallpaperValues> values(const WallpaperPlace& place) const = 0;
  // Shows the picture at PATH on every workspace of the monitor, with OPTIONS (only the
  // desktop's own keys count; a value it does not know changes nothing).
  virtual Status show(const WallpaperPlace& place, const std::string& path,
                      const std::map<std::string, std::string>& options) = 0;
  virtual Status restore(const WallpaperValues& values) = 0;
};

// The wallpaper settings of DESKTOP; none for a desktop the app does not know.
std::unique_ptr<WallpaperSettings> wallpaperSettingsOf(DesktopKind desktop);

// The wallpaper settings that keep their values in GSettings (GNOME, MATE, Cinnamon).
std::unique_ptr<WallpaperSettings> settingsWallpaperOf(DesktopKind desktop);
std::unique_ptr<WallpaperSettings> xfceWallpaper();
std::unique_ptr<WallpaperSettings> plasmaWallpaper();

}  // namespace desktop::services
