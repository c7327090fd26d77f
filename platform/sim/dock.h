#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/sim/window_server.h"
#include "platform/value.h"

namespace sim {

// The desktop of each attached screen: the Dock's desktop-picture window, which shows the
// screen's desktop picture, and Finder's desktop icons above it.
class Dock {
 public:
  struct Desktop {
    std::shared_ptr<SimScreen> screen;
    std::string picture;
    mac::Value::Dictionary options;
    mac::CGWindowID pictureWindow;
    mac::CGWindowID iconsWindow;
  };

  explicit Dock(WindowServer& server) : server_(server) {}

  void addDesktop(const std::shared_ptr<SimScreen>& screen, const std::string& picture,
                  mac::Value::Dictionary options, bool captureFails);
  void removeDesktop(const mac::NSScreen* screen);
  // The desktop of an attached screen, or nullptr.
  const Desktop* desktopOf(const mac::NSScreen* screen) const;

  // Shows the picture file on the screen with the options; the error when the screen is gone or
  // the file cannot be shown, and nothing changes then.
  std::shared_ptr<mac::NSError> setDesktopPicture(const mac::NSScreen* screen,
                                                  const std::string& path,
                                                  const mac::Value::Dictionary& options);

 private:
  Desktop* find(const mac::NSScreen* screen);
  void showPicture(Desktop& desktop);

  WindowServer& server_;
  std::vector<Desktop> desktops_;
};

}  // namespace sim
