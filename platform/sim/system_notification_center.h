#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sim/cf_preferences_store.h"
#include "platform/sim/distributed_notifications.h"
#include "platform/sim/system_version.h"

namespace sim {

class VirtualClock;

struct Banner {
  std::string text;
  // False when Do Not Disturb held it back.
  bool shown;

  bool operator==(const Banner&) const = default;
};

// The system's notification centre: Do Not Disturb and the banners that scripts and apps post.
// Before macOS 12 Do Not Disturb is its preference, reread when the preferences are announced
// as changed; from macOS 12 on it is the Do Not Disturb Focus that Control Center switches.
class SystemNotificationCenter {
 public:
  // How long a banner stays on the screen before it leaves by itself.
  static constexpr double kBannerDisplayTime = 5;
  static constexpr const char* kPreferencesDomain = "com.apple.notificationcenterui";
  static constexpr const char* kPreferencesChanged =
      "com.apple.notificationcenterui.dndprefs_changed";

  SystemNotificationCenter(const SystemVersion& system, CFPreferencesStore& preferences,
                           DistributedNotifications& distributedNotifications,
                           const VirtualClock& clock);

  // Do Not Disturb as the notification centre applies it.
  bool doNotDisturb() const { return doNotDisturb_; }
  // The user switches Do Not Disturb. Before macOS 12 the choice is kept in the preferences.
  void switchDoNotDisturb(bool on);

  void postBanner(const std::string& text);
  const std::vector<Banner>& banners() const { return banners_; }
  // The newest banner on the screen now: shown, and not yet gone after its display time.
  const Banner* bannerOnScreen() const;
  // The banners for the world's state: [{"text", "shown"}].
  nlohmann::json bannersState() const;

 private:
  void rereadPreferences();
  void applyDoNotDisturb(bool on);

  const SystemVersion& system_;
  const VirtualClock& clock_;
  CFPreferencesStore& preferences_;
  bool doNotDisturb_ = false;
  std::vector<Banner> banners_;
  // When the newest banner that was shown came, in seconds on the world's clock.
  double newestShownAt_ = 0;
};

}  // namespace sim
