#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/app_names.h"
#include "platform/desktop/services/do_not_disturb.h"
#include "platform/value.h"

// The desktop's notifications as the Mac's notification centre offers them: Do Not Disturb is
// the desktop's own (its switch or, on KDE Plasma, an inhibition), and a banner is a desktop
// notification, held back while Do Not Disturb is on.

namespace desktop {

struct Banner {
  std::string text;
  bool shown;  // false when Do Not Disturb held it back or the desktop could not show it

  bool operator==(const Banner&) const = default;
};

class SystemNotificationCenter {
 public:
  // Where the older systems keep Do Not Disturb, and the notification that it changed.
  static constexpr const char* kPreferencesDomain = "com.apple.notificationcenterui";
  static constexpr const char* kPreferencesChanged =
      "com.apple.notificationcenterui.dndprefs_changed";

  // Notifications come from the app's name; its program's name holds Do Not Disturb.
  SystemNotificationCenter(services::DesktopKind desktop, const AppNames& app)
      : sender_(app.name), doNotDisturb_(desktop, app.executable) {}

  const std::string& sender() const { return sender_; }

  // Do Not Disturb as the desktop applies it; nothing when the desktop cannot tell.
  std::optional<bool> doNotDisturb() const;
  // False when the desktop did not take the change.
  bool switchDoNotDisturb(bool on);

  // Applies the notification centre's preferences: Do Not Disturb is on when "doNotDisturb"
  // is true, off otherwise.
  void rereadPreferences(const mac::Value::Dictionary& values);

  void postBanner(const std::string& text);
  // Every banner posted in this session, oldest first.
  const std::vector<Banner>& banners() const { return banners_; }

  const services::DoNotDisturb& desktopDoNotDisturb() const { return doNotDisturb_; }

 private:
  std::string sender_;
  services::DoNotDisturb doNotDisturb_;
  std::vector<Banner> banners_;
};

}  // namespace desktop
