/*
 * Answers CoreGraphics window queries from the X server's state. The list walks the stacking order
 * from the top and looks each window up among the clients grouped by process, which gives its
 * owner's name and title; the desktop-picture windows are added at the end, with bounds. The image
 * function serves those picture windows alone, by the number the list gives them.
 */
#include "platform/window_list.h"

#include <algorithm>

#include "platform/desktop/cg_image.h"
#include "platform/desktop/x11/desktop_picture_windows.h"
#include "platform/desktop/x11/display_scale.h"
#include "platform/desktop/x11/ewmh.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/monitors.h"

using namespace mac;

// The windows the window manager manages, front to back, then the desktop-picture windows
// behind them all.

namespace {

// Window bounds as CoreGraphics gives them: in points from the top left of the first monitor,
// y down.
Value boundsValue(const x11::Rect& frame, const x11::Rect& first) {
  // With the first monitor at x 1920, a frame at x 2020 gets X 100; a frame to the left of that
  // monitor gets a negative X.
  return Value(Value::Dictionary{
      {"X", Value(frame.x - first.x)},
      {"Y", Value(frame.y - first.y)},
      {"Width", Value(frame.width)},
      {"Height", Value(frame.height)},
  });
}

}  // namespace

std::optional<Value::Array> mac::CGWindowListCopyWindowInfo(CGWindowListOption option, CGWindowID) {
  x11::Connection& connection = x11::Host::current().connection();
  std::vector<x11::Monitor> monitors = x11::monitors(connection);
  // With no monitor reported, bounds are measured from the zero origin.
  x11::Rect first = monitors.empty() ? x11::Rect{} : monitors.front().frame;
  const bool onScreenOnly = option & kCGWindowListOptionOnScreenOnly;

  Value::Array windows;
  std::vector<x11::ClientGroup> groups = x11::groupByProcess(x11::clientList(connection));
  std::vector<x11::WindowId> stacking = x11::stackingOrder(connection);
  // The stacking order runs from bottom to top, so it is walked backwards to put the front window
  // first.
  for (auto window = stacking.rbegin(); window != stacking.rend(); ++window) {
    for (const x11::ClientGroup& group : groups) {
      for (const x11::Client& client : group.windows) {
        // A stacked window that no client matches is left out. For a stacking of 5, 8, 9 with 8
        // minimised, the on-screen option gives 9, 5, and without it the list is 9, 8, 5.
        if (client.window != *window || (onScreenOnly && client.minimised)) continue;
        windows.push_back(Value(Value::Dictionary{
            {"kCGWindowNumber", Value(static_cast<std::int64_t>(client.window))},
            {"kCGWindowOwnerName", Value(group.name)},
            {"kCGWindowName", Value(client.title)},
            {"kCGWindowLayer", Value(static_cast<std::int64_t>(kCGNormalWindowLevel))},
        }));
      }
    }
  }
  for (const desktop::DesktopPictureWindow& picture : desktop::desktopPictureWindows(connection)) {
    // Both frames are turned from pixels into points before the subtraction: at scale 2, a picture
    // at pixel 3840 with the first monitor at 0 gets X 1920.
    windows.push_back(Value(Value::Dictionary{
        {"kCGWindowNumber", Value(static_cast<std::int64_t>(picture.number))},
        {"kCGWindowOwnerName", Value(desktop::kDesktopPictureOwner)},
        {"kCGWindowName", Value(picture.name)},
        {"kCGWindowLayer", Value(static_cast<std::int64_t>(kCGDesktopWindowLevel))},
        {"kCGWindowBounds",
         boundsValue(x11::inPoints(connection, picture.frame), x11::inPoints(connection, first))},
    }));
  }
  return windows;
}

CGImageRef mac::CGWindowListCreateImage(CGRect, CGWindowListOption listOption, CGWindowID windowID,
                                        CGWindowImageOption) {
  // Only a request for one particular window is answered; the rectangle and the image options play
  // no part.
  if (!(listOption & kCGWindowListOptionIncludingWindow)) return nullptr;
  auto pixels = desktop::captureDesktopPicture(x11::Host::current().connection(), windowID);
  // Two cases end here: no capture came back, or it holds no surface.
  if (!pixels || !*pixels) return nullptr;
  auto image = std::make_shared<CGImage>();
  // The size is in the surface's pixels, not in points.
  image->width = static_cast<std::size_t>(cairo_image_surface_get_width(pixels->get()));
  image->height = static_cast<std::size_t>(cairo_image_surface_get_height(pixels->get()));
  image->host = std::make_shared<CGImage::Host>(CGImage::Host{*pixels});
  return image;
}
