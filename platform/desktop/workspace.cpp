/*
 * Gives the app one shared workspace object that passes its questions on to the desktop's
 * services. The wallpaper calls first check that the screen is still attached, and then use the
 * same picture whichever screen was named. The list of running applications is asked for anew at
 * each call.
 */
#include "platform/workspace.h"

#include <algorithm>

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/host.h"
#include "platform/desktop/running_applications.h"
#include "platform/desktop/x11/event_loop.h"

using namespace mac;

namespace {

// The code of the error that setDesktopImageURL returns for a screen that is not attached.
constexpr long kParameterError = -50;

// Whether SCREEN is one of the display's monitors now: screens are told apart by their frames.
bool attached(const std::shared_ptr<NSScreen>& screen) {
  if (!screen) return false;
  auto screens = NSScreen::screens();
  return std::any_of(screens.begin(), screens.end(), [&](const std::shared_ptr<NSScreen>& now) {
    // Comparing frames rather than pointers lets a screen object obtained earlier still match, but
    // not once its monitor has moved or changed size.
    return now->frame() == screen->frame();
  });
}

desktop::DesktopPicture& desktopPicture() {
  return desktop::DesktopServices::current().desktopPicture();
}

// The app's view of the desktop: its applications, its one wallpaper on every screen, and a
// notification centre of its own.
class DesktopWorkspace : public NSWorkspace {
 public:
  std::shared_ptr<NSNotificationCenter> notificationCenter() override { return center_; }

  std::vector<std::shared_ptr<NSRunningApplication>> runningApplications() override {
    return desktop::runningApplications(
        desktop::Host::current().connection(),
        [](std::chrono::milliseconds delay, std::function<void()> task) {
          x11::addTimer(desktop::Host::current().loop(), delay, std::move(task));
        });
  }

  std::optional<NSURL> desktopImageURLForScreen(const std::shared_ptr<NSScreen>& screen) override {
    if (!attached(screen)) return std::nullopt;
    return desktopPicture().url();
  }

  std::optional<NSWorkspaceDesktopImageOptions> desktopImageOptionsForScreen(
      const std::shared_ptr<NSScreen>& screen) override {
    if (!attached(screen)) return std::nullopt;
    return desktopPicture().options();
  }

  std::shared_ptr<NSError> setDesktopImageURL(
      const NSURL& url, const std::shared_ptr<NSScreen>& screen,
      const NSWorkspaceDesktopImageOptions& options) override {
    // Failure is returned as a value, and the picture is left as it was.
    if (!attached(screen)) {
      return std::make_shared<NSError>(
          "NSOSStatusErrorDomain", kParameterError,
          Value::Dictionary{{"NSLocalizedDescription", Value("The screen is not attached.")}});
    }
    // The screen is not passed on: setting the picture for one screen sets it for all of them.
    return desktopPicture().set(url, options);
  }

 private:
  std::shared_ptr<NSNotificationCenter> center_ = std::make_shared<NSNotificationCenter>();
};

}  // namespace

std::shared_ptr<NSWorkspace> NSWorkspace::sharedWorkspace() {
  // Made at the first call and kept until the program ends, so observers added through any caller
  // share one notification centre.
  static const auto workspace = std::make_shared<DesktopWorkspace>();
  return workspace;
}
