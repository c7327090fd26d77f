/*
 * Lists one window record per monitor, standing for the wallpaper there, and draws the picture
 * behind a record when given its number. No list is kept between calls: a capture builds it again,
 * finds the number in it and uses its position to pick the wallpaper place. Numbers therefore
 * follow the order of the monitors, and places are matched to monitors by index alone.
 */
#include "platform/desktop/x11/desktop_picture_windows.h"

#include <algorithm>
#include <filesystem>

#include "platform/desktop/desktop_picture_pixels.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/root_pixmap.h"
#include "platform/desktop/x11/wallpaper_places.h"

namespace desktop {

namespace {

constexpr std::uint32_t kFirstNumber = 0xF0000000;

// What the monitor at PLACE shows, as its desktop keeps it; nothing when the desktop cannot
// tell.
std::optional<services::ShownWallpaper> shownOn(const services::WallpaperPlace& place) {
  auto shown = DesktopServices::current().desktopPicture().shown(place);
  if (!shown.ok()) return std::nullopt;
  return shown.value();
}

// The smallest rectangle around both: x 0 width 1920 and x 1920 width 1280 give x 0 width 3200,
// gaps included.
x11::Rect unionOf(const x11::Rect& a, const x11::Rect& b) {
  double left = std::min(a.x, b.x);
  double top = std::min(a.y, b.y);
  double right = std::max(a.x + a.width, b.x + b.width);
  double bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

PixelRect pixelRectOf(const x11::Rect& rect) {
  return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
          static_cast<int>(rect.height)};
}

}  // namespace

std::vector<DesktopPictureWindow> desktopPictureWindows(x11::Connection& connection) {
  std::vector<services::WallpaperPlace> places = wallpaperPlaces(connection);
  std::vector<DesktopPictureWindow> windows;
  std::uint32_t number = kFirstNumber;
  std::size_t index = 0;
  for (const x11::Monitor& monitor : x11::monitors(connection)) {
    std::string name = "Desktop Picture";
    // A monitor beyond the end of the places still gets its window, under the plain name.
    if (index < places.size()) {
      auto shown = shownOn(places[index]);
      if (shown && !shown->picture.empty())
        name += " - " + std::filesystem::path(shown->picture).filename().string();
    }
    windows.push_back({number++, name, monitor.frame});
    ++index;
  }
  return windows;
}

std::optional<render::Surface> captureDesktopPicture(x11::Connection& connection,
                                                     std::uint32_t number) {
  std::vector<DesktopPictureWindow> windows = desktopPictureWindows(connection);
  auto window = std::find_if(windows.begin(), windows.end(),
                             [&](const DesktopPictureWindow& w) { return w.number == number; });
  // A number from an earlier list finds nothing once fewer monitors are connected.
  if (window == windows.end()) return std::nullopt;
  x11::Rect desktop = window->frame;
  for (const DesktopPictureWindow& other : windows) desktop = unionOf(desktop, other.frame);

  std::vector<services::WallpaperPlace> places = wallpaperPlaces(connection);
  // Each monitor added exactly one window, so the position in the list is also the monitor's index
  // among the places.
  auto index = static_cast<std::size_t>(window - windows.begin());
  std::optional<services::ShownWallpaper> found;
  if (index < places.size()) found = shownOn(places[index]);
  // A desktop without settings the host knows: the background a program set on the root.
  if (!found) {
    if (cairo_surface_t* root = x11::captureRootPixmap(connection, window->frame))
      return render::Surface(root, cairo_surface_destroy);
  }
  // With neither settings nor a root pixmap, a default-constructed wallpaper is drawn, so a listed
  // number still goes through the drawing.
  services::ShownWallpaper shown = found.value_or(services::ShownWallpaper{});
  return desktopPicturePixels(shown, pixelRectOf(window->frame), pixelRectOf(desktop));
}

}  // namespace desktop
