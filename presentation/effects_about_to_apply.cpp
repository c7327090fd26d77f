/*
 * Collects the record's parts for the effects whose switches are on and hands them to the record
 * together. Wallpaper and hidden apps may have nothing to change, and then add no part. A part
 * must equal the one its effect records later, because recordParts skips the write only when the
 * record stays exactly the same.
 */
#include "controls/c_toggle_button.h"
#include "presentation/app_hiding.h"
#include "presentation/do_not_disturb.h"
#include "presentation/keep_display_awake.h"
#include "presentation/presentation_record.h"
#include "presentation/speaker_mute.h"
#include "presentation/view_controller.h"

using namespace mac;

// One durable write for the whole on sequence: each effect then finds its part on disk
// already and writes nothing more before its change.
void ViewController::recordEffectsAboutToApply() {
  Value::Dictionary parts;
  if (outlet(toggleButtonChangeWallpaper)->isOn()) {
    if (auto part = wallpaperPartAboutToChange()) {
      parts.emplace(presentation_record::kWallpaper, Value(*part));
    }
  }
  if (outlet(toggleButtonDisableNotifications)->isOn()) {
    parts.emplace(presentation_record::kDoNotDisturb, Value(doNotDisturbPartAboutToChange()));
  }
  if (outlet(toggleButtonHideActiveApps)->isOn()) {
    if (auto part = hiddenAppsPartAboutToChange()) {
      parts.emplace(presentation_record::kHiddenApps, Value(*part));
    }
  }
  if (outlet(toggleButtonTurnOffSpeaker)->isOn()) {
    parts.emplace(presentation_record::kSpeaker, Value(speakerPartAboutToChange()));
  }
  if (outlet(toggleButtonKeepDisplayAwake)->isOn()) {
    parts.emplace(presentation_record::kDisplayAwake, Value(displayAwakePart()));
  }
  // An empty set would change nothing, so the record is not even read.
  if (!parts.empty()) presentation_record::recordParts(parts);
}
