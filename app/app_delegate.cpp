#include "app/app_delegate.h"

#include "app/globals.h"
#include "presentation/view_controller.h"

// Placeholder of the application shell: lands with the menu-bar application.
AppDelegate::AppDelegate()
    : statusItem(NSStatusBar::systemStatusBar()->statusItemWithLength(NSVariableStatusItemLength)) {}

id AppDelegate::initWithCoder(NSCoder&) { return std::make_shared<AppDelegate>(); }

void AppDelegate::applicationWillFinishLaunching(const std::shared_ptr<NSNotification>&) {
  statusbutton = statusItem->button();
  popover->setContentViewController(mainViewController());
  popover->setBehavior(NSPopoverBehavior::Transient);
}
void AppDelegate::applicationDidFinishLaunching(const std::shared_ptr<NSNotification>&) {}
void AppDelegate::applicationWillTerminate(const std::shared_ptr<NSNotification>&) {}
void AppDelegate::menuDidClose(const std::shared_ptr<NSMenu>&) {}
void AppDelegate::togglePopover(const id&) {}
void AppDelegate::showPopover() {}
void AppDelegate::showPreferences() {}
void AppDelegate::checkForUpdate() {}
void AppDelegate::quitApp(const id& sender) { NSApplication::sharedApplication()->terminate(sender); }
void AppDelegate::setupAfterLaunch() {}
void AppDelegate::closePopover(const id&) {}
