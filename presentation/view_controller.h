#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/io_pm_lib.h"
#include "platform/notification_center.h"
#include "platform/run_loop.h"
#include "platform/text_field.h"
#include "platform/view_controller.h"
#include "platform/window.h"
#include "presentation/presentation_trigger.h"
#include "presentation/screen_url.h"

class CToggleButton;

// The popover's content and the heart of presentation mode: its seven switches, when each effect
// is applied or undone, and the status icon.
class ViewController : public mac::NSViewController {
 public:
  ViewController();
  static mac::Id initWithCoder(mac::NSCoder& coder);

  std::weak_ptr<CToggleButton> toggleButtonPresentationMode;
  std::weak_ptr<CToggleButton> toggleButtonHideDesktopIcons;
  std::weak_ptr<CToggleButton> toggleButtonDisableNotifications;
  std::weak_ptr<CToggleButton> toggleButtonHideActiveApps;
  std::weak_ptr<CToggleButton> toggleButtonTurnOffSpeaker;
  std::weak_ptr<CToggleButton> toggleButtonChangeWallpaper;
  std::weak_ptr<CToggleButton> toggleButtonKeepDisplayAwake;
  std::weak_ptr<mac::NSTextField> lblComingSoon;
  // The wallpapers to put back when the wallpaper effect is undone.
  std::vector<structScreenUrl> oldWallpaperUrl;
  // The pending refresh of the cover after a screen change.
  std::shared_ptr<mac::NSTimer> timerScreenChanged;
  // The windows that cover the desktop icons, one per screen.
  std::vector<std::shared_ptr<mac::NSWindow>> transWindow;
  // The power assertion that keeps the display awake while that effect is applied.
  std::optional<mac::IOPMAssertionID> displaySleepAssertion;
  // What turned presentation mode on; nothing while it is off.
  std::optional<PresentationCause> presentationCause;
  // The look, every second, whether the screen is mirrored or shared, and what it saw last.
  std::shared_ptr<mac::NSTimer> timerScreenExposure;
  std::optional<PresentationCause> lastScreenExposure;
  // Observes the space changes while pictures of other spaces wait to be put back.
  std::shared_ptr<mac::NSObject> wallpaperSpaceWatch;

  void viewDidLoad() override;
  void viewDidAppear() override;
  bool connectOutlet(const std::string& name, const mac::Id& object) override;

  void btnToggleClickedWithNotification(const std::shared_ptr<mac::NSNotification>& notification);
  // The toggle shortcut: flips presentation mode.
  void togglePresentationMode();

  // The effects' operations.
  void doHideDesktopIcon();
  void doShowDesktopIcon();
  void spaceChange();
  void screenChangedWithNotification(const std::shared_ptr<mac::NSNotification>& notification);
  std::vector<std::shared_ptr<mac::NSImage>> captureDesktopPictures();
  void hideAllApps();
  void showAllHiddenApps();
  void applySelectedWallpaper();
  void restoreOldWallpapers();
  void keepDisplayAwake();
  void allowDisplaySleep();
  // Starts or stops presentation mode following the screen being mirrored or shared.
  void watchScreenExposure(bool watch);
  void checkScreenExposure();
  // Puts back the pictures of the space the user just switched to, unless changed since.
  void restorePendingWallpapers();
  // Watches the space changes while pictures of other spaces wait to be put back.
  void watchSpacesForPendingWallpapers();

  // The record's part for applying the chosen wallpaper now; nothing when none would be.
  std::optional<mac::Value::Dictionary> wallpaperPartAboutToChange();

  // The app is quitting: with presentation mode on, every effect is undone first.
  void turnPresentationModeOffBeforeQuit();

 private:
  // The chosen wallpaper, when one is stored and its switch is on.
  std::optional<std::string> chosenWallpaper();
  // What oldWallpaperUrl becomes when `chosen` goes up on the active space.
  std::vector<structScreenUrl> wallpapersAfterApplying(
      const std::optional<std::string>& chosen) const;
  // Records, in one write, what the on sequence's effects are about to change.
  void recordEffectsAboutToApply();
  void turnPresentationModeOn(PresentationCause cause = PresentationCause::user);
  void turnPresentationModeOff();
  // Runs `operation` one second later on the main run loop, after the wallpaper change settled.
  void scheduleDelayedStep(void (ViewController::*operation)());
  void runDelayedStep();
  void cancelDelayedStep();
  void refuseWallpaperSwitch();
  // The step still to come one second after a wallpaper change, while its timer runs.
  std::shared_ptr<mac::NSTimer> delayedStepTimer;
  void (ViewController::*delayedStep)() = nullptr;
  std::shared_ptr<CToggleButton> outlet(const std::weak_ptr<CToggleButton>& button) const;
};
