#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/desktop/services/result.h"

// The desktop's screen saver service, org.freedesktop.ScreenSaver on the session bus (GNOME,
// KDE, Xfce's and MATE's power managers): while an inhibition lasts, the desktop neither blanks
// the screen nor turns the display off when the user is idle.

namespace desktop::services {

// One inhibition. The service ends it by itself when the connection that asked for it closes,
// so the inhibition keeps a connection of its own open until it is lifted or goes away.
class ScreenSaverInhibition {
 public:
  // Asks the service to hold off the screen saver for APPLICATION, giving REASON. Fails with
  // `unavailable` when no session bus or no service answers.
  static Result<std::unique_ptr<ScreenSaverInhibition>> inhibit(const std::string& application,
                                                                const std::string& reason);
  // Lifts it, if lift() did not already.
  ~ScreenSaverInhibition();
  ScreenSaverInhibition(const ScreenSaverInhibition&) = delete;
  ScreenSaverInhibition& operator=(const ScreenSaverInhibition&) = delete;

  // UnInhibit with the cookie the service gave.
  Status lift();
  std::uint32_t cookie() const { return cookie_; }

 private:
  ScreenSaverInhibition(GDBusConnection* connection, std::uint32_t cookie)
      : connection_(connection), cookie_(cookie) {}

  GDBusConnection* connection_;
  std::uint32_t cookie_;
  bool lifted_ = false;
};

}  // namespace desktop::services
