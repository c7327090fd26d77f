/*
 * Applies Do Not Disturb and records posted banners, each marked as shown or held back at the
 * moment it is posted. The user's switch and a reread of the preferences both pass through
 * applyDoNotDisturb. The system version, clock and preferences are held by reference and must
 * outlive the object.
 */
#include "platform/sim/system_notification_center.h"
#include "platform/sim/world.h"

#include <algorithm>

#include "platform/cf_preferences.h"
#include "platform/sim/virtual_clock.h"

using namespace mac;

namespace sim {

namespace {
const PreferenceScope kPreferencesScope{SystemNotificationCenter::kPreferencesDomain,
                                        kCFPreferencesCurrentUser, kCFPreferencesCurrentHost};
}  // namespace

SystemNotificationCenter::SystemNotificationCenter(
    const SystemVersion& system, CFPreferencesStore& preferences,
    DistributedNotifications& distributedNotifications, const VirtualClock& clock)
    : system_(system), clock_(clock), preferences_(preferences) {
  // The observer captures this, so the object must stay at its address for as long as
  // notifications can arrive.
  distributedNotifications.addObserver(kPreferencesChanged, [this](const DistributedNotification&) {
    // The Focus replaced these preferences.
    if (!system_.isAtLeast(kFirstVersionWithFocus)) {
      rereadPreferences();
    }
  });
}

void SystemNotificationCenter::switchDoNotDisturb(bool on) {
  applyDoNotDisturb(on);
  if (!system_.isAtLeast(kFirstVersionWithFocus)) {
    preferences_.write(kPreferencesScope, {{"doNotDisturb", Value(on)}});
  }
}

void SystemNotificationCenter::postBanner(const std::string& text) {
  banners_.push_back({text, !doNotDisturb_});
  // A banner held back leaves the time alone, so one already on the screen keeps its full display
  // time.
  if (!doNotDisturb_) newestShownAt_ = clock_.now();
  noteChange("notifications");
}

const Banner* SystemNotificationCenter::bannerOnScreen() const {
  // Searching from the back skips newer banners that were held back, so the match is the one
  // newestShownAt_ belongs to. Shown at 10, it is gone at 15 exactly. The pointer leads into
  // banners_, and a later postBanner may invalidate it.
  auto newest = std::find_if(banners_.rbegin(), banners_.rend(),
                             [](const Banner& banner) { return banner.shown; });
  if (newest == banners_.rend() || clock_.now() >= newestShownAt_ + kBannerDisplayTime) {
    return nullptr;
  }
  return &*newest;
}

nlohmann::json SystemNotificationCenter::bannersState() const {
  nlohmann::json state = nlohmann::json::array();
  for (const Banner& banner : banners_) {
    state.push_back({{"text", banner.text}, {"shown", banner.shown}});
  }
  return state;
}

// Only a Boolean true turns it on; the start and end of its schedule do not matter then.
void SystemNotificationCenter::rereadPreferences() {
  const Value::Dictionary values = preferences_.values(kPreferencesScope);
  const auto found = values.find("doNotDisturb");
  // A missing key or a value that is no Boolean turns it off.
  applyDoNotDisturb(found != values.end() && found->second.asBool() == true);
}

void SystemNotificationCenter::applyDoNotDisturb(bool on) {
  // Comparing before the assignment keeps a repeated setting from being recorded as a change.
  if (on != doNotDisturb_) {
    recordActivity(on ? "Do Not Disturb on" : "Do Not Disturb off");
    noteChange("dnd");
  }
  doNotDisturb_ = on;
}

}  // namespace sim
