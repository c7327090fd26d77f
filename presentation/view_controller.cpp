/*
 * Turns clicks, the shortcut and stored settings into presentation mode effects being applied or
 * undone. viewDidLoad tags the switches, restores their stored states and starts listening for
 * clicks; a click then arrives in btnToggleClickedWithNotification, which either runs the whole on
 * or off sequence or handles a single effect. Both sequences ask the switches which effects to act
 * on. Steps that must wait for a wallpaper change to settle share one timer slot, which the off
 * sequence clears before it undoes anything.
 */
#include "presentation/view_controller.h"

#include "common/app_delegate.h"
#include "common/globals.h"
#include "common/settings_keys.h"
#include "controls/c_toggle_button.h"
#include "platform/alert.h"
#include "platform/application.h"
#include "platform/diagnostics.h"
#include "platform/image.h"
#include "platform/user_defaults.h"
#include "presentation/do_not_disturb.h"
#include "presentation/speaker_mute.h"

using namespace mac;

namespace {

// The effect switches with their tags and settings keys, in the order they are restored.
struct EffectSwitch {
  // viewDidLoad writes it into the switch's statetag, and a click's kToggleKeyIndex is matched
  // against it.
  std::int64_t tag;
  const char* key;
  // A pointer to member, so one constant table serves whichever controller applies it with
  // this->*outlet.
  std::weak_ptr<CToggleButton> ViewController::*outlet;
};
const EffectSwitch kEffectSwitches[] = {
    {kTagHideDesktopIcons, kUserdefaultsToggleDesktopIcons,
     &ViewController::toggleButtonHideDesktopIcons},
    {kTagDoNotDisturb, kUserdefaultsToggleDnd, &ViewController::toggleButtonDisableNotifications},
    {kTagHideActiveApps, kUserdefaultsToggleHideActiveApps,
     &ViewController::toggleButtonHideActiveApps},
    {kTagTurnOffSpeaker, kUserdefaultsToggleSpeakerOff,
     &ViewController::toggleButtonTurnOffSpeaker},
    {kTagChangeWallpaper, kUserdefaultsToggleWallpaper,
     &ViewController::toggleButtonChangeWallpaper},
    {kTagKeepDisplayAwake, kUserdefaultsToggleKeepDisplayAwake,
     &ViewController::toggleButtonKeepDisplayAwake},
};

// The table leaves out the master switch, so kTagPresentationMode gives nullptr, as does an
// unknown tag.
const EffectSwitch* effectSwitchWithTag(std::int64_t tag) {
  for (const EffectSwitch& effect : kEffectSwitches) {
    if (effect.tag == tag) return &effect;
  }
  return nullptr;
}

// Without a status button the call does nothing; an image that cannot be found counts as a
// packaging error.
void setStatusImage(const char* name) {
  auto button = appDelegate()->statusbutton;
  if (!button) return;
  auto image = NSImage::imageNamed(name);
  if (!image) fatalPackagingError(std::string("image ") + name);
  button->setImage(image);
}

}  // namespace

// Timers and notification centers call by selector name, so each string must match the one given
// when registering, such as "runDelayedStep" in scheduleDelayedStep. The click observer is added
// in viewDidLoad rather than here because shared_from_this needs a shared_ptr that already owns
// the object.
ViewController::ViewController() {
  exposeSelector("btnToggleClickedWithNotification:", [this](const Id& argument) {
    // An argument of another type casts to null, which the handler ignores.
    btnToggleClickedWithNotification(std::dynamic_pointer_cast<NSNotification>(argument));
  });
  exposeSelector("doHideDesktopIcon", [this](const Id&) { doHideDesktopIcon(); });
  exposeSelector("doShowDesktopIcon", [this](const Id&) { doShowDesktopIcon(); });
  exposeSelector("spaceChange", [this](const Id&) { spaceChange(); });
  exposeSelector("screenChangedWithNotification:", [this](const Id& argument) {
    screenChangedWithNotification(std::dynamic_pointer_cast<NSNotification>(argument));
  });
  exposeSelector("hideAllApps", [this](const Id&) { hideAllApps(); });
  exposeSelector("showAllHiddenApps", [this](const Id&) { showAllHiddenApps(); });
  exposeSelector("checkScreenExposure", [this](const Id&) { checkScreenExposure(); });
  exposeSelector("runDelayedStep", [this](const Id&) { runDelayedStep(); });
}

// make_shared gives the controller the shared owner that shared_from_this relies on later; the
// coder is not read.
Id ViewController::initWithCoder(NSCoder&) {
  return std::make_shared<ViewController>();
}

// Finds the field by outlet name. A known outlet offered an object of the wrong type gives false;
// a name not known here goes to the base class.
bool ViewController::connectOutlet(const std::string& name, const Id& object) {
  auto toggle = std::dynamic_pointer_cast<CToggleButton>(object);
  const std::pair<const char*, std::weak_ptr<CToggleButton>*> switches[] = {
      {"toggleButtonPresentationMode", &toggleButtonPresentationMode},
      {"toggleButtonHideDesktopIcons", &toggleButtonHideDesktopIcons},
      {"toggleButtonDisableNotifications", &toggleButtonDisableNotifications},
      {"toggleButtonHideActiveApps", &toggleButtonHideActiveApps},
      {"toggleButtonTurnOffSpeaker", &toggleButtonTurnOffSpeaker},
      {"toggleButtonChangeWallpaper", &toggleButtonChangeWallpaper},
      {"toggleButtonKeepDisplayAwake", &toggleButtonKeepDisplayAwake},
  };
  for (const auto& [outletName, field] : switches) {
    if (name != outletName) continue;
    if (!toggle) return false;
    *field = toggle;
    return true;
  }
  if (name == "lblComingSoon") {
    auto label = std::dynamic_pointer_cast<NSTextField>(object);
    lblComingSoon = label;
    return label != nullptr;
  }
  return NSViewController::connectOutlet(name, object);
}

// Locks the weak pointer for one use. A switch that was never connected or is already gone counts
// as a packaging error, so callers don't check the result and must run only once the view is
// loaded.
std::shared_ptr<CToggleButton> ViewController::outlet(
    const std::weak_ptr<CToggleButton>& button) const {
  auto loaded = button.lock();
  if (!loaded) fatalPackagingError("switch outlet of scene ViewController");
  return loaded;
}

void ViewController::viewDidLoad() {
  NSViewController::viewDidLoad();
  outlet(toggleButtonPresentationMode)->statetag = kTagPresentationMode;
  for (const EffectSwitch& effect : kEffectSwitches)
    outlet(this->*effect.outlet)->statetag = effect.tag;
  auto label = lblComingSoon.lock();
  if (!label) fatalPackagingError("outlet lblComingSoon of scene ViewController");
  label->setHidden(true);

  auto defaults = NSUserDefaults::standardUserDefaults();
  for (const EffectSwitch& effect : kEffectSwitches) {
    auto stored = defaults->objectForKey(effect.key);
    // Tests whether a boolean is stored, not whether it is true: a stored false is applied too,
    // while a missing or non-boolean value leaves the switch as loaded. The click observer is
    // added only afterwards, so restoring states cannot reach the click handler.
    if (stored && stored->asBool()) outlet(this->*effect.outlet)->setIsOn(*stored->asBool());
  }

  NSNotificationCenter::defaultCenter()->addObserver(
      shared_from_this(), "btnToggleClickedWithNotification:", kNotificationToggle, nullptr);

  auto startOnExposure = defaults->objectForKey(kUserdefaultsStartOnMirrorOrShare);
  if (startOnExposure && startOnExposure->asBool().value_or(false)) watchScreenExposure(true);
}

void ViewController::viewDidAppear() {
  NSViewController::viewDidAppear();
  // A window gets key events as the key window of the active app, so the app is activated before
  // its window is made key.
  NSApplication::sharedApplication()->activateIgnoringOtherApps(true);
  if (auto window = view()->window()) window->makeKeyWindow();
}

// A notification that lacks either value, or has one of the wrong type, is ignored. The master
// switch runs a whole sequence. An effect switch acts at once only while presentation mode is on;
// otherwise just its setting is stored for the next time.
void ViewController::btnToggleClickedWithNotification(
    const std::shared_ptr<NSNotification>& notification) {
  if (!notification || !notification->userInfo()) return;
  const auto& userInfo = *notification->userInfo();
  auto isOnEntry = userInfo.find(kToggleKeyIsOn);
  auto indexEntry = userInfo.find(kToggleKeyIndex);
  if (isOnEntry == userInfo.end() || indexEntry == userInfo.end()) return;
  auto isOn = isOnEntry->second.asBool();
  auto index = indexEntry->second.asInteger();
  if (!isOn || !index) return;

  // Checked before the setting is stored, so a refused switch leaves the stored value as it was.
  // The key must stay the same as in chosenWallpaper.
  if (*index == kTagChangeWallpaper && *isOn) {
    auto wallpaper =
        NSUserDefaults::standardUserDefaults()->objectForKey("kUserdefaultsSelectedWallpaper");
    if (!wallpaper || !wallpaper->asString()) {
      refuseWallpaperSwitch();
      return;
    }
  }

  if (*index == kTagPresentationMode) {
    if (*isOn) {
      turnPresentationModeOn();
    } else {
      turnPresentationModeOff();
    }
    // Skips the setBool at the end: the master switch's own state is not stored.
    return;
  }

  const EffectSwitch* effect = effectSwitchWithTag(*index);
  if (!effect) return;
  if (outlet(toggleButtonPresentationMode)->isOn()) {
    const bool coverUp = outlet(toggleButtonHideDesktopIcons)->isOn();
    switch (*index) {
      case kTagHideDesktopIcons:
        if (!*isOn) cancelDelayedStep();  // a cover still to come no longer goes up
        *isOn ? doHideDesktopIcon() : doShowDesktopIcon();
        break;
      case kTagDoNotDisturb:
        *isOn ? enableDoNotDisturb() : disableDoNotDisturb();
        break;
      case kTagHideActiveApps:
        *isOn ? hideAllApps() : showAllHiddenApps();
        break;
      case kTagTurnOffSpeaker:
        *isOn ? turnOffSpeaker() : restoreSpeaker();
        break;
      case kTagChangeWallpaper:
        *isOn ? applySelectedWallpaper() : restoreOldWallpapers();
        // The pictures under the cover have just changed, so spaceChange follows a second later.
        // If the cover itself is still pending, scheduleDelayedStep keeps that step instead.
        if (coverUp) scheduleDelayedStep(&ViewController::spaceChange);
        break;
      case kTagKeepDisplayAwake:
        *isOn ? keepDisplayAwake() : allowDisplaySleep();
        break;
    }
  }
  NSUserDefaults::standardUserDefaults()->setBool(*isOn, effect->key);
}

void ViewController::refuseWallpaperSwitch() {
  auto delegate = appDelegate();
  // A transient popover closes when the user acts outside it, as answering the alert would.
  // runModal blocks until the answer, so the popover becomes transient again only after the switch
  // is back off.
  delegate->popover->setBehavior(NSPopoverBehavior::ApplicationDefined);
  auto alert = std::make_shared<NSAlert>();
  alert->setMessageText("Please add a wallpaper in settings.");
  alert->setAlertStyle(NSAlertStyle::Warning);
  alert->addButtonWithTitle("OK");
  alert->runModal();
  outlet(toggleButtonChangeWallpaper)->setIsOn(false);
  delegate->popover->setBehavior(NSPopoverBehavior::Transient);
}

// No click happened, so this moves the master switch itself and then runs the same sequence a
// click would.
void ViewController::togglePresentationMode() {
  // The shortcut may come before the popover ever showed: load the view so that the switches
  // exist with their stored states.
  view();
  auto master = outlet(toggleButtonPresentationMode);
  if (!master->isOn()) {
    master->setIsOn(true);
    turnPresentationModeOn();
  } else {
    master->setIsOn(false);
    turnPresentationModeOff();
  }
}

void ViewController::turnPresentationModeOn(PresentationCause cause) {
  presentationCause = cause;
  // Comes before any effect, so a run that ends halfway still leaves behind what has to be put
  // back.
  recordEffectsAboutToApply();
  setStatusImage("logo-active-small");
  const bool wallpaper = outlet(toggleButtonChangeWallpaper)->isOn();
  const bool cover = outlet(toggleButtonHideDesktopIcons)->isOn();
  if (wallpaper) {
    applySelectedWallpaper();
    // The cover captures the desktop pictures: let the new wallpaper show first.
    if (cover) scheduleDelayedStep(&ViewController::doHideDesktopIcon);
  }
  // With the wallpaper switch on, the cover was scheduled above; putting it up here as well could
  // capture the old picture.
  if (cover && !wallpaper) doHideDesktopIcon();
  if (outlet(toggleButtonDisableNotifications)->isOn()) enableDoNotDisturb();
  if (outlet(toggleButtonHideActiveApps)->isOn()) hideAllApps();
  if (outlet(toggleButtonTurnOffSpeaker)->isOn()) turnOffSpeaker();
  if (outlet(toggleButtonKeepDisplayAwake)->isOn()) keepDisplayAwake();
}

// Undoes the effects whose switches are on. One switched off while presentation mode was on has
// already been undone by its click, so it is not undone twice.
void ViewController::turnPresentationModeOff() {
  presentationCause.reset();
  // Must happen here, or a pending doHideDesktopIcon could put the cover up within the next
  // second, with presentation mode already off.
  cancelDelayedStep();
  setStatusImage("logo-initial-small");
  if (outlet(toggleButtonKeepDisplayAwake)->isOn()) allowDisplaySleep();
  if (outlet(toggleButtonHideDesktopIcons)->isOn()) doShowDesktopIcon();
  if (outlet(toggleButtonChangeWallpaper)->isOn()) restoreOldWallpapers();
  if (outlet(toggleButtonDisableNotifications)->isOn()) disableDoNotDisturb();
  if (outlet(toggleButtonHideActiveApps)->isOn()) showAllHiddenApps();
  if (outlet(toggleButtonTurnOffSpeaker)->isOn()) restoreSpeaker();
}

void ViewController::turnPresentationModeOffBeforeQuit() {
  if (!isViewLoaded()) return;  // no switch was ever shown: presentation mode is off
  // Reached only with the view loaded, since outlet() treats an unconnected switch as a packaging
  // error.
  auto master = outlet(toggleButtonPresentationMode);
  if (!master->isOn()) return;
  master->setIsOn(false);
  turnPresentationModeOff();
}

// A timer on the main run loop rather than a sleep there: the app answers clicks and keys
// meanwhile, and turning the cover or presentation mode off cancels what is still to come.
void ViewController::scheduleDelayedStep(void (ViewController::*operation)()) {
  // A cover still to go up stays the step: it captures the pictures as they are by then.
  if (!delayedStepTimer || delayedStep != &ViewController::doHideDesktopIcon) {
    // Example: a wallpaper applied at 0.0 s schedules doHideDesktopIcon for 1.0 s. A wallpaper
    // click at 0.4 s asks for spaceChange, but the pending cover stays the step and the new timer
    // runs it at 1.4 s. The other way round, a pending spaceChange is replaced by the cover.
    delayedStep = operation;
  }
  // Dropping the pointer alone would not stop the old timer, as the run loop holds it too, and the
  // step would run early.
  if (delayedStepTimer) delayedStepTimer->invalidate();
  delayedStepTimer = NSTimer::scheduledTimerWithTimeInterval(1.0, shared_from_this(),
                                                             "runDelayedStep", nullptr, false);
}

void ViewController::runDelayedStep() {
  auto operation = delayedStep;
  // Both fields are cleared before the step runs, so a step that schedules another does not have
  // its new timer wiped afterwards.
  delayedStepTimer.reset();
  delayedStep = nullptr;
  if (operation) (this->*operation)();
}

// delayedStep is set only while a timer is pending, so without a timer there is nothing to clear.
void ViewController::cancelDelayedStep() {
  if (!delayedStepTimer) return;
  delayedStepTimer->invalidate();
  delayedStepTimer.reset();
  delayedStep = nullptr;
}
