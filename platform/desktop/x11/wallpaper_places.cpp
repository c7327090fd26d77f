/*
 * Describes each monitor with the number of workspaces and the current one, and finds a screen's
 * entry by its frame.
 */
#include "platform/desktop/x11/wallpaper_places.h"

#include "platform/desktop/x11/desktop_watch.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/window_properties.h"

namespace desktop {

std::vector<services::WallpaperPlace> wallpaperPlaces(x11::Connection& connection) {
  auto count = x11::cardinalProperty(connection, connection.root, "_NET_NUMBER_OF_DESKTOPS");
  // A window manager that sets no count is taken to have one workspace. The cap applies before the
  // cast to int: a count of 200 becomes 64.
  int workspaces = count.empty() ? 1 : static_cast<int>(std::min<unsigned long>(count[0], 64));
  int current = static_cast<int>(x11::currentWorkspace(connection).value_or(0));
  std::vector<services::WallpaperPlace> places;
  int index = 0;
  for (const x11::Monitor& monitor : x11::monitors(connection)) {
    places.push_back({monitor.name, index++, workspaces, current});
  }
  return places;
}

std::optional<services::WallpaperPlace> wallpaperPlaceOf(
    const std::shared_ptr<mac::NSScreen>& screen) {
  if (!screen) return std::nullopt;
  auto screens = mac::NSScreen::screens();
  auto places = wallpaperPlaces(x11::Host::current().connection());
  // Entries are paired by index, so both lists must be in the same order; the loop ends with the
  // shorter one.
  for (std::size_t i = 0; i < screens.size() && i < places.size(); ++i) {
    if (screens[i]->frame() == screen->frame()) return places[i];
  }
  return std::nullopt;
}

}  // namespace desktop
