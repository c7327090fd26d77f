#pragma once

#include <memory>

#include "platform/application.h"
#include "platform/menu.h"
#include "platform/popover.h"
#include "platform/software_update.h"
#include "platform/status_bar.h"

class HotKey;

// The application delegate, created by the main interface: the status item with its popover and
// menu, launch at login, the update checks and the two global shortcuts.
class AppDelegate : public NSObject, public NSApplicationDelegate, public NSMenuDelegate {
 public:
  AppDelegate();
  static id initWithCoder(NSCoder& coder);

  std::shared_ptr<NSPopover> popover = std::make_shared<NSPopover>();
  std::shared_ptr<NSStatusBarButton> statusbutton;
  std::shared_ptr<NSStatusItem> statusItem;
  std::shared_ptr<NSMenu> statusBarMenu;
  std::shared_ptr<SoftwareUpdater> updater;
  std::shared_ptr<HotKey> hotKeyToggleApp;
  std::shared_ptr<HotKey> hotKeyMuteMic;

  void applicationWillFinishLaunching(const std::shared_ptr<NSNotification>& notification) override;
  void applicationDidFinishLaunching(const std::shared_ptr<NSNotification>& notification) override;
  void applicationWillTerminate(const std::shared_ptr<NSNotification>& notification) override;
  void menuDidClose(const std::shared_ptr<NSMenu>& menu) override;

  void togglePopover(const id& sender);
  void showPopover();
  void showPreferences();
  void checkForUpdate();
  void quitApp(const id& sender);

  // The global shortcuts: register the shortcut held in currentRecordingKey and
  // currentRecordingFlags, or drop it.
  void register_ToggleApp(const id& sender);
  void register_MuteMic(const id& sender);
  void unregister_ToggleApp(const id& sender);
  void unregister_MuteMic(const id& sender);

 private:
  void setupAfterLaunch();
  void closePopover(const id& sender);
};
