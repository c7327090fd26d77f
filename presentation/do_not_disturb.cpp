/*
 * Each switch takes one of two routes, chosen at run time by the system version: a script that
 * clicks through the menu, or preference writes followed by an announcement. Turning on writes the
 * record's part before it touches the system, and turning off forgets the part as its last step. A
 * part still on disk at launch therefore means the earlier run did not finish turning it off, and
 * finishRecordedDoNotDisturb then runs the ordinary turn-off.
 */
#include "presentation/do_not_disturb.h"

#include <optional>

#include "platform/apple_script.h"
#include "platform/cf_preferences.h"
#include "platform/diagnostics.h"
#include "platform/distributed_notification_center.h"
#include "platform/process_info.h"
#include "presentation/presentation_record.h"
#include "presentation/unfinished_presentation.h"

using namespace mac;

namespace {

constexpr const char* kNotificationCenterDomain = "com.apple.notificationcenterui";
constexpr const char* kPreferencesChanged = "com.apple.notificationcenterui.dndprefs_changed";

// macOS 12 replaced the notification centre's preferences with Control Center's Focus.
bool hasFocusMenu() {
  return NSProcessInfo::processInfo()->isOperatingSystemAtLeastVersion({12, 0, 0});
}

// An empty value removes the key, which is how disableDoNotDisturb drops the schedule. The domain,
// user and host here must match those that announcePreferencesChanged synchronizes, or the writes
// would not be flushed.
void setNotificationCenterPreference(const char* key, const std::optional<Value>& value) {
  CFPreferencesSetValue(key, value, kNotificationCenterDomain, kCFPreferencesCurrentUser,
                        kCFPreferencesCurrentHost);
}

// The notification centre rereads its preferences only once they are written out and it is
// told about them.
void announcePreferencesChanged() {
  CFPreferencesSynchronize(kNotificationCenterDomain, kCFPreferencesCurrentUser,
                           kCFPreferencesCurrentHost);
  // The last argument asks for immediate delivery, even to observers that are suspended.
  NSDistributedNotificationCenter::defaultCenter()->postNotificationName(
      kPreferencesChanged, std::nullopt, std::nullopt, true);
}

}  // namespace

std::string focusMenuScript(bool on) {
  // A click flips the checkbox, so the script first compares its state as text with the wanted
  // one. With `on` true, a state of "0" gets one click and a state of "1" gets none.
  const std::string wantedState = on ? "1" : "0";
  return "    tell application \"System Events\"\n"
         "        tell its application process \"ControlCenter\"\n"
         "            tell its menu bar 1\n"
         "                click its menu bar item \"Focus\"\n"
         "            end tell\n"
         "            tell its window\n"
         "                set currentValue to value of checkbox \"Do Not Disturb\"\n"
         "                set currentState to currentValue as text\n"
         "                if currentState is not equal to \"" +
         wantedState +
         "\" then\n"
         "                    click checkbox \"Do Not Disturb\"\n"
         "                end if\n"
         "            end tell\n"
         "        end tell\n"
         "        key code 53\n"
         "    end tell\n"
         "\n";
}

// Only the part's presence counts: finishRecordedDoNotDisturb ignores what is in it.
Value::Dictionary doNotDisturbPartAboutToChange() {
  return {{"turnedOn", Value(true)}};
}

void enableDoNotDisturb() {
  presentation_record::recordPart(presentation_record::kDoNotDisturb,
                                  doNotDisturbPartAboutToChange());
  if (hasFocusMenu()) {
    runAppleScript(focusMenuScript(true));
    return;
  }
  // A schedule over the whole day (minutes after midnight) keeps it on around the clock.
  setNotificationCenterPreference("dndStart", Value(0.0));
  // 1440 is 24 × 60, so the range from 0 to 1440 leaves no minute of the day out.
  setNotificationCenterPreference("dndEnd", Value(1440.0));
  setNotificationCenterPreference("doNotDisturb", Value(true));
  announcePreferencesChanged();
}

void disableDoNotDisturb() {
  if (hasFocusMenu()) {
    runAppleScript(focusMenuScript(false));
  } else {
    setNotificationCenterPreference("dndStart", std::nullopt);
    setNotificationCenterPreference("dndEnd", std::nullopt);
    setNotificationCenterPreference("doNotDisturb", Value(false));
    announcePreferencesChanged();
  }
  // Forgotten last, so that if the app ends during the turn-off, the part is still there for the
  // next launch.
  presentation_record::forgetPart(presentation_record::kDoNotDisturb);
}

// Turning it off clicks nothing when the user turned it off already.
void finishRecordedDoNotDisturb(const Value::Dictionary&, PutBackReport& report) {
  disableDoNotDisturb();
  report.putBack.push_back("Do Not Disturb (turned off)");
}

void runAppleScript(const std::string& text) {
  const auto script = NSAppleScript::initWithSource(text);
  if (!script) return;
  std::optional<Value> error;
  script->executeAndReturnError(&error);
  // The error stays empty when the script succeeds. A failure is printed and not returned, so
  // callers carry on either way.
  if (error) writeLine(error->description());
}
