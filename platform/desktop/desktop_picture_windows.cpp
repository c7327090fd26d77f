/*
 * Presents the wallpaper as one window for each monitor and draws the one asked for. The list is
 * built afresh on every call and numbered in the order the monitors are reported, so a number
 * stands for a place in that list and may mean another monitor once they change. Capturing builds
 * the list again to find the number, then joins the frames into the desktop's bounds for a picture
 * that spans them.
 */
#include "platform/desktop/desktop_picture_windows.h"

#include <glib.h>

#include <algorithm>
#include <filesystem>

#include "platform/desktop/desktop_picture_pixels.h"
#include "platform/desktop/services/picture_uri.h"
#include "platform/desktop/services/wallpaper.h"
#include "platform/desktop/x11/monitors.h"

namespace desktop {

namespace {

constexpr std::uint32_t kFirstNumber = 0xF0000000;

// The picture the desktop shows now, light or dark, as a path; empty when it shows none.
std::string shownPicture(const services::Wallpaper& wallpaper) {
  auto dark = services::prefersDarkStyle();
  // The light picture also serves when the style cannot be read.
  const std::string& uri =
      dark.ok() && dark.value() ? wallpaper.pictureUriDark : wallpaper.pictureUri;
  return services::picturePathOfUri(uri).value_or("");
}

// Works on edges, not sizes: frames at x 0 and 1920, 1920 and 1280 wide, give x 0 and width 3200.
x11::Rect unionOf(const x11::Rect& a, const x11::Rect& b) {
  double left = std::min(a.x, b.x);
  double top = std::min(a.y, b.y);
  double right = std::max(a.x + a.width, b.x + b.width);
  double bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

// Fractions are cut off, not rounded: 1079.9 becomes 1079.
PixelRect pixelRectOf(const x11::Rect& rect) {
  return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
          static_cast<int>(rect.height)};
}

}  // namespace

std::vector<DesktopPictureWindow> desktopPictureWindows(x11::Connection& connection) {
  auto wallpaper = services::readWallpaper();
  std::string name = "Desktop Picture";
  if (wallpaper.ok()) {
    std::string picture = shownPicture(wallpaper.value());
    if (!picture.empty()) name += " - " + std::filesystem::path(picture).filename().string();
  }
  std::vector<DesktopPictureWindow> windows;
  std::uint32_t number = kFirstNumber;
  for (const x11::Monitor& monitor : x11::monitors(connection)) {
    windows.push_back({number++, name, monitor.frame});
  }
  return windows;
}

std::optional<render::Surface> captureDesktopPicture(x11::Connection& connection,
                                                     std::uint32_t number) {
  std::vector<DesktopPictureWindow> windows = desktopPictureWindows(connection);
  auto window = std::find_if(windows.begin(), windows.end(),
                             [&](const DesktopPictureWindow& w) { return w.number == number; });
  // An unknown number gives nothing, which a caller can tell from a surface that is null.
  if (window == windows.end()) return std::nullopt;
  x11::Rect desktop = window->frame;
  for (const DesktopPictureWindow& other : windows) desktop = unionOf(desktop, other.frame);

  auto wallpaper = services::readWallpaper();
  auto colour = services::readWallpaperColour();
  std::string picture = wallpaper.ok() ? shownPicture(wallpaper.value()) : "";
  std::string options = wallpaper.ok() ? wallpaper.value().pictureOptions : "zoom";
  return desktopPicturePixels(picture, options, colour.ok() ? colour.value() : "#000000",
                              pixelRectOf(window->frame), pixelRectOf(desktop));
}

}  // namespace desktop
