#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/sim/window_server.h"
#include "platform/value.h"

namespace sim {

class VirtualClock;

// The desktop of each attached screen: the Dock's desktop-picture window, which shows the
// desktop picture of the screen's current space, and Finder's desktop icons above it. Each
// space of a screen has a desktop picture of its own.
class Dock {
 public:
  struct DesktopPicture {
    std::string picture;
    mac::Value::Dictionary options;
  };
  struct Desktop {
    std::shared_ptr<SimScreen> screen;
    // One per space.
    std::vector<DesktopPicture> spaces;
    mac::CGWindowID pictureWindow;
    mac::CGWindowID iconsWindow;
  };

  // How long the Dock takes to show a newly set picture.
  static constexpr double kRedrawDelay = 0.3;

  Dock(WindowServer& server, VirtualClock& clock) : server_(server), clock_(clock) {}

  void addDesktop(const std::shared_ptr<SimScreen>& screen, const std::string& picture,
                  mac::Value::Dictionary options, bool captureFails);
  void removeDesktop(const mac::NSScreen* screen);
  // The desktop of an attached screen, or nullptr.
  const Desktop* desktopOf(const mac::NSScreen* screen) const;

  // The desktop picture of the screen's current space.
  const DesktopPicture& current(const Desktop& desktop) const;

  // Sets the picture file of the screen's current space with the options; the Dock shows it a
  // moment later. The error when the screen is gone or the file cannot be shown, and nothing
  // changes then.
  std::shared_ptr<mac::NSError> setDesktopPicture(const mac::NSScreen* screen,
                                                  const std::string& path,
                                                  const mac::Value::Dictionary& options);
  // Another space is active: every desktop shows its picture at once.
  void activeSpaceChanged();

 private:
  Desktop* find(const mac::NSScreen* screen);
  void showPicture(Desktop& desktop);

  WindowServer& server_;
  VirtualClock& clock_;
  std::vector<Desktop> desktops_;
};

}  // namespace sim
