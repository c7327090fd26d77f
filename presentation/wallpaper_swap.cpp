/*
 * Swaps the desktop picture on the screens and puts the former ones back. Applying first records
 * what each screen shows in oldWallpaperUrl, then sets the chosen file; restoring walks that list
 * and empties it, so a second restore in a row changes nothing.
 */
#include "presentation/wallpaper_swap.h"

#include "controls/c_toggle_button.h"
#include "platform/diagnostics.h"
#include "platform/user_defaults.h"
#include "platform/workspace.h"
#include "presentation/view_controller.h"

using namespace mac;

void setDesktopImage(const std::string& path, const std::shared_ptr<NSScreen>& screen) {
  auto workspace = NSWorkspace::sharedWorkspace();
  auto options =
      workspace->desktopImageOptionsForScreen(screen).value_or(NSWorkspaceDesktopImageOptions{});
  auto error = workspace->setDesktopImageURL(NSURL::fileURLWithPath(path), screen, options);
  if (error) writeLine(error->description());
}

void ViewController::applySelectedWallpaper() {
  oldWallpaperUrl.clear();
  auto workspace = NSWorkspace::sharedWorkspace();
  for (const auto& screen : NSScreen::screens()) {
    if (auto url = workspace->desktopImageURLForScreen(screen)) {
      oldWallpaperUrl.push_back({screen, url});
    }
  }
  auto chosen =
      NSUserDefaults::standardUserDefaults()->objectForKey("kUserdefaultsSelectedWallpaper");
  // The list is already filled here, so a return without a change makes a later restore set the
  // recorded pictures again.
  if (!chosen || !chosen->asString()) return;
  if (!outlet(toggleButtonChangeWallpaper)->isOn()) return;
  for (const auto& screen : NSScreen::screens()) setDesktopImage(*chosen->asString(), screen);
}

void ViewController::restoreOldWallpapers() {
  for (const structScreenUrl& entry : oldWallpaperUrl) {
    if (entry.url) setDesktopImage(entry.url->path(), entry.screen);
  }
  oldWallpaperUrl.clear();
}
