#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/desktop/services/bus_call.h"
#include "platform/desktop/services/desktop_identity.h"
#include "platform/desktop/services/result.h"

// The desktop's Do Not Disturb, through each desktop's own switch: GNOME's banners
// (org.gnome.desktop.notifications show-banners), Xfce's notification daemon's
// /do-not-disturb in xfconf, MATE's org.mate.NotificationDaemon do-not-disturb, Cinnamon's
// org.cinnamon.desktop.notifications display-notifications, and on KDE Plasma an inhibition of
// the notification service (org.freedesktop.Notifications.Inhibit). Another desktop has none
// the app can reach: every call is an error.

namespace desktop::services {

class DoNotDisturb {
 public:
  // APPLICATION names who holds Do Not Disturb where the desktop takes an inhibition.
  DoNotDisturb(DesktopKind desktop, std::string application)
      : desktop_(desktop), application_(std::move(application)) {}

  Result<bool> isOn() const;
  Status set(bool on);

  // KDE Plasma's inhibition while it is held: the cookie, and the connection that holds it
  // (the service lets the inhibition go when that connection leaves the bus).
  std::optional<std::uint32_t> inhibitionCookie() const;
  std::string inhibitionOwner() const;

 private:
  struct Inhibition {
    SessionBusConnection bus;
    std::uint32_t cookie;
  };

  Result<bool> isInhibited() const;
  Status inhibit(bool on);

  DesktopKind desktop_;
  std::string application_;
  std::optional<Inhibition> inhibition_;
};

}  // namespace desktop::services
