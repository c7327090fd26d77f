/*
 * Answers the app's workspace calls by passing them on to the desktop layer. Wallpaper calls first
 * turn the screen into a wallpaper place and then ask the shared desktop picture service, so a
 * screen without a place never reaches that service. The list of running applications draws on the
 * X11 connection and on the event loop for its delayed work.
 */
#include "platform/workspace.h"

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/event_loop.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/running_applications.h"
#include "platform/desktop/x11/wallpaper_places.h"

using namespace mac;

namespace {

constexpr long kParameterError = -50;

// Looked up on each call, so no reference to the service is kept here between calls.
desktop::DesktopPicture& desktopPicture() {
  return desktop::DesktopServices::current().desktopPicture();
}

// The app's view of the desktop: its applications, the wallpaper it keeps for each monitor, and
// a notification centre of its own.
class DesktopWorkspace : public NSWorkspace {
 public:
  std::shared_ptr<NSNotificationCenter> notificationCenter() override { return center_; }

  std::vector<std::shared_ptr<NSRunningApplication>> runningApplications() override {
    // The callback lets the X11 code run a task later without knowing the event loop: it passes a
    // delay, and the task becomes a timer on the desktop host's loop.
    return desktop::runningApplications(
        x11::Host::current().connection(),
        [](std::chrono::milliseconds delay, std::function<void()> task) {
          desktop::addTimer(desktop::Host::current().loop(), delay, std::move(task));
        });
  }

  std::optional<NSURL> desktopImageURLForScreen(const std::shared_ptr<NSScreen>& screen) override {
    auto place = desktop::wallpaperPlaceOf(screen);
    if (!place) return std::nullopt;
    return desktopPicture().url(*place);
  }

  std::optional<NSWorkspaceDesktopImageOptions> desktopImageOptionsForScreen(
      const std::shared_ptr<NSScreen>& screen) override {
    auto place = desktop::wallpaperPlaceOf(screen);
    if (!place) return std::nullopt;
    return desktopPicture().options(*place);
  }

  std::shared_ptr<NSError> setDesktopImageURL(
      const NSURL& url, const std::shared_ptr<NSScreen>& screen,
      const NSWorkspaceDesktopImageOptions& options) override {
    auto place = desktop::wallpaperPlaceOf(screen);
    // The setter has to report a failure, so a screen without a place gives an error here where
    // the getters give nothing.
    if (!place) {
      return std::make_shared<NSError>(
          "NSOSStatusErrorDomain", kParameterError,
          Value::Dictionary{{"NSLocalizedDescription", Value("The screen is not attached.")}});
    }
    return desktopPicture().set(url, *place, options);
  }

 private:
  std::shared_ptr<NSNotificationCenter> center_ = std::make_shared<NSNotificationCenter>();
};

}  // namespace

std::shared_ptr<NSWorkspace> NSWorkspace::sharedWorkspace() {
  // Built on the first call and shared by every later one, so observers all register with the same
  // notification centre.
  static const auto workspace = std::make_shared<DesktopWorkspace>();
  return workspace;
}
