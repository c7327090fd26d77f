/*
 * Ties the status item to the app's parts and steers launch and quit. Launch puts back what an
 * earlier run left, applies the login choice, builds the button, popover and menu, registers
 * stored shortcuts and starts the updater. Controls and delayed calls reach the object by selector
 * names bound in the constructor. A click arrives at togglePopover, which opens the menu or flips
 * the popover by event type.
 */
#include "common/app_delegate.h"

#include "common/globals.h"
#include "common/settings_keys.h"
#include "common/stored_shortcut.h"
#include "hotkeys/hot_keys_controller.h"
#include "loginitem/launch_on_startup.h"
#include "platform/bundle.h"
#include "platform/diagnostics.h"
#include "platform/image.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "preferences/preferences_window_controller.h"
#include "presentation/unfinished_presentation.h"
#include "presentation/view_controller.h"

using namespace mac;

AppDelegate::AppDelegate()
    : statusItem(NSStatusBar::systemStatusBar()->statusItemWithLength(NSVariableStatusItemLength)) {
  // These names must match the ones given to setAction, addItemWithTitle and
  // performSelectorAfterDelay below. The lambdas hold a bare this, so they do not keep the
  // delegate alive.
  exposeSelector("togglePopover:", [this](const Id& sender) { togglePopover(sender); });
  exposeSelector("showPopover", [this](const Id&) { showPopover(); });
  exposeSelector("menuDidClose:",
                 [this](const Id& menu) { menuDidClose(std::dynamic_pointer_cast<NSMenu>(menu)); });
  exposeSelector("showPreferences", [this](const Id&) { showPreferences(); });
  exposeSelector("checkForUpdate", [this](const Id&) { checkForUpdate(); });
  exposeSelector("quitApp:", [this](const Id& sender) { quitApp(sender); });
  exposeSelector("register_ToggleApp:", [this](const Id& sender) { register_ToggleApp(sender); });
  exposeSelector("register_MuteMic:", [this](const Id& sender) { register_MuteMic(sender); });
  exposeSelector("unregister_ToggleApp:",
                 [this](const Id& sender) { unregister_ToggleApp(sender); });
  exposeSelector("unregister_MuteMic:", [this](const Id& sender) { unregister_MuteMic(sender); });
}

// Nothing is read from the coder: the constructor and member initialisers supply the whole state.
// The object must be owned by a shared_ptr because later methods call shared_from_this.
Id AppDelegate::initWithCoder(NSCoder&) {
  return std::make_shared<AppDelegate>();
}

void AppDelegate::applicationWillFinishLaunching(const std::shared_ptr<NSNotification>&) {
  // What an earlier run left changed (a crash, a kill, a power loss) is put back first.
  finishUnfinishedPresentation();

  // The login item follows the stored choice at every launch; the first launch turns it on.
  auto defaults = NSUserDefaults::standardUserDefaults();
  // The spelling of this key is part of the stored data; changing it would make an earlier choice
  // look absent and turn the login item on again.
  auto stored = defaults->objectForKey("kUserdeaultsLaunchAtLogin");
  bool launchAtLogin = true;
  // Tests whether a boolean is present, not whether it is true: a stored false enters this branch
  // and keeps the login item off. A missing or non-boolean value goes to the else and is stored as
  // true.
  if (stored && stored->asBool()) {
    launchAtLogin = *stored->asBool();
  } else {
    defaults->setBool(true, "kUserdeaultsLaunchAtLogin");
  }
  LaunchOnStartup::setLaunchOnStartup(launchAtLogin);

  // A combination the system refuses is reported by the preferences window's alert.
  HotKeysController::setRefusalHandler([] { preferencesController()->showKeyCombinationAlert(); });

  statusbutton = statusItem->button();
  if (statusbutton) {
    auto image = NSImage::imageNamed("logo-initial-small");
    if (!image) fatalPackagingError("image logo-initial-small");
    statusbutton->setImage(image);
  }

  // Must follow the assignment of statusbutton, which setupAfterLaunch uses without a check of its
  // own.
  setupAfterLaunch();

  updater = SoftwareUpdater::updaterForBundle(NSBundle::mainBundle());
  if (updater) {
    updater->setAutomaticallyChecksForUpdates(true);
    updater->setAutomaticallyDownloadsUpdates(false);
    updater->checkForUpdatesInBackground();
  }
}

void AppDelegate::applicationDidFinishLaunching(const std::shared_ptr<NSNotification>&) {}

// Quitting while presentation mode is on puts everything back first.
void AppDelegate::applicationWillTerminate(const std::shared_ptr<NSNotification>&) {
  mainViewController()->turnPresentationModeOffBeforeQuit();
}

void AppDelegate::setupAfterLaunch() {
  if (statusItem->button()) {
    auto self = self_ptr(this);
    popover->setContentViewController(mainViewController());
    statusbutton->setAction("togglePopover:");
    popover->setBehavior(NSPopoverBehavior::Transient);

    statusBarMenu = std::make_shared<NSMenu>("Status Bar Menu");
    statusBarMenu->setDelegate(self);
    statusBarMenu->addItemWithTitle("Preferences", "showPreferences", "");
    statusBarMenu->addItemWithTitle("Check for Updates", "checkForUpdate", "");
    statusBarMenu->addItemWithTitle("Quit", "quitApp:", "");

    // A button sends its action for the left button only by default; adding the right one is what
    // lets togglePopover see RightMouseUp.
    statusbutton->sendActionOn(NSEventMaskLeftMouseUp | NSEventMaskRightMouseUp);
    // Show the popover once by itself, shortly after launch.
    performSelectorAfterDelay(self, "showPopover", nullptr, 0.5);
  }

  // Registration ignores its argument and takes the shortcut from the one shared pair,
  // currentRecordingKey and currentRecordingFlags. So each load is followed by its own
  // registration before the next load begins.
  if (loadStoredShortcut(kuserdefault_ToggleAppShortcut, kuserdefault_ToggleAppFlag)) {
    register_ToggleApp(shared_from_this());
  }
  if (loadStoredShortcut(kuserdefault_MuteMicShortcut, kuserdefault_MuteMicFlag)) {
    register_MuteMic(shared_from_this());
  }
}

void AppDelegate::togglePopover(const Id& sender) {
  auto event = NSApplication::sharedApplication()->currentEvent();
  if (!event) return;
  if (event->type() == NSEventType::RightMouseUp) {
    writeLine("Right click!");
    // The menu stays attached only while it is open: menuDidClose: takes it off again.
    statusItem->setMenu(statusBarMenu);
    // While a menu is attached, a click on the status item opens it instead of sending the action,
    // so this click shows the menu and does not come back into togglePopover.
    if (auto button = statusItem->button()) button->performClick(nullptr);
    return;
  }
  writeLine("Left click!");
  if (popover->isShown()) {
    closePopover(sender);
  } else {
    showPopover();
  }
}

void AppDelegate::showPopover() {
  if (auto button = statusItem->button()) {
    popover->showRelativeToRect(button->bounds(), button, NSRectEdge::MinY);
  }
}

// If the menu stayed attached, the next left click would open it instead of the popover.
void AppDelegate::menuDidClose(const std::shared_ptr<NSMenu>&) {
  statusItem->setMenu(nullptr);
}

void AppDelegate::showPreferences() {
  preferencesController()->showWindow(shared_from_this());
  NSApplication::sharedApplication()->activateIgnoringOtherApps(true);
}

void AppDelegate::checkForUpdate() {
  if (updater) updater->checkForUpdates(shared_from_this());
}

void AppDelegate::quitApp(const Id& sender) {
  NSApplication::sharedApplication()->terminate(sender);
}

void AppDelegate::closePopover(const Id& sender) {
  popover->performClose(sender);
}
