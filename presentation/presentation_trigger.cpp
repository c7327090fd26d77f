#include "presentation/presentation_trigger.h"

#include <vector>

#include "controls/c_toggle_button.h"
#include "platform/cg_display.h"
#include "platform/run_loop.h"
#include "presentation/do_not_disturb.h"
#include "presentation/view_controller.h"

using namespace mac;

namespace {

constexpr double kLookEvery = 1.0;

bool anyDisplayMirrored() {
  std::uint32_t count = 0;
  if (CGGetOnlineDisplayList(0, nullptr, &count) != kCGErrorSuccess || count == 0) return false;
  std::vector<CGDirectDisplayID> displays(count);
  if (CGGetOnlineDisplayList(count, displays.data(), &count) != kCGErrorSuccess) return false;
  displays.resize(count);
  for (CGDirectDisplayID display : displays) {
    if (CGDisplayMirrorsDisplay(display) != kCGNullDirectDisplay) return true;
  }
  return false;
}

bool screenShared() {
  auto session = CGSessionCopyCurrentDictionary();
  if (!session || !session->asDictionary()) return false;
  auto entry = session->asDictionary()->find(kCGSessionScreenIsShared);
  return entry != session->asDictionary()->end() && entry->second.asBool().value_or(false);
}

// A notification text goes into the script between quotes: it is one of ours, never outside text.
void notify(const std::string& text) {
  runAppleScript("display notification \"" + text + "\"");
}

}  // namespace

const char* presentationCauseName(PresentationCause cause) {
  switch (cause) {
    case PresentationCause::user:
      return "user";
    case PresentationCause::mirrored:
      return "mirrored";
    case PresentationCause::shared:
      return "shared";
  }
  return "user";
}

std::optional<PresentationCause> screenExposure() {
  if (anyDisplayMirrored()) return PresentationCause::mirrored;
  if (screenShared()) return PresentationCause::shared;
  return std::nullopt;
}

std::string presentationTriggerText(bool on, PresentationCause cause) {
  return std::string(on ? "Presentation mode on: the screen is "
                        : "Presentation mode off: the screen is no longer ") +
         presentationCauseName(cause);
}

void ViewController::watchScreenExposure(bool watch) {
  // Watching already, the look goes on at its pace.
  if (watch == (timerScreenExposure != nullptr)) return;
  lastScreenExposure.reset();
  if (!watch) {
    timerScreenExposure->invalidate();
    timerScreenExposure.reset();
    return;
  }
  timerScreenExposure = NSTimer::scheduledTimerWithTimeInterval(
      kLookEvery, shared_from_this(), "checkScreenExposure", nullptr, true);
}

void ViewController::checkScreenExposure() {
  const std::optional<PresentationCause> exposure = screenExposure();
  if (exposure == lastScreenExposure) return;
  const std::optional<PresentationCause> ended = lastScreenExposure;
  lastScreenExposure = exposure;
  view();  // the switches exist, with their stored states, even before the popover showed
  auto master = outlet(toggleButtonPresentationMode);
  const bool startedByExposure = presentationCause && *presentationCause != PresentationCause::user;
  if (exposure) {
    if (!master->isOn()) {
      // Said before Do Not Disturb, which presentation mode may turn on, holds banners back.
      notify(presentationTriggerText(true, *exposure));
      master->setIsOn(true);
      turnPresentationModeOn(*exposure);
    } else if (startedByExposure) {
      presentationCause = exposure;  // still ours, for what goes on
    }
    return;
  }
  // A presentation the user started, or turned off and on again, stays as it is.
  if (!master->isOn() || !startedByExposure) return;
  master->setIsOn(false);
  turnPresentationModeOff();
  notify(presentationTriggerText(false, *ended));
}
