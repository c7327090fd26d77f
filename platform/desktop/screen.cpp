#include "platform/screen.h"

#include "platform/desktop/host.h"
#include "platform/desktop/x11/monitors.h"

using namespace mac;

namespace {

// A monitor of the X display, in the Mac's coordinates: the first one's bottom left is the
// origin, y goes up. X draws one pixel per point.
class DesktopScreen : public NSScreen {
 public:
  explicit DesktopScreen(NSRect frame) : frame_(frame) {}
  NSRect frame() const override { return frame_; }
  double backingScaleFactor() const override { return 1; }

 private:
  NSRect frame_;
};

}  // namespace

std::vector<std::shared_ptr<NSScreen>> NSScreen::screens() {
  auto monitors = x11::monitors(desktop::Host::current().connection());
  const x11::Rect first = monitors.front().frame;
  std::vector<std::shared_ptr<NSScreen>> screens;
  for (const auto& monitor : monitors) {
    x11::Rect mac = x11::toMacRect(monitor.frame, first);
    screens.push_back(
        std::make_shared<DesktopScreen>(NSMakeRect(mac.x, mac.y, mac.width, mac.height)));
  }
  return screens;
}
