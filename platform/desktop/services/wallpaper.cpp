#include "platform/desktop/services/wallpaper.h"

namespace desktop::services {

std::unique_ptr<WallpaperSettings> wallpaperSettingsOf(DesktopKind desktop) {
  switch (desktop) {
    case DesktopKind::gnome:
    case DesktopKind::mate:
    case DesktopKind::cinnamon:
      return settingsWallpaperOf(desktop);
    case DesktopKind::xfce:
      return xfceWallpaper();
    case DesktopKind::kde:
      return plasmaWallpaper();
    case DesktopKind::other:
      break;
  }
  return nullptr;
}

}  // namespace desktop::services
