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
class AppDelegate : public mac::NSObject,
                    public mac::NSApplicationDelegate,
                    public mac::NSMenuDelegate {
 public:
  AppDelegate();
  static mac::Id initWithCoder(mac::NSCoder& coder);

  std::shared_ptr<mac::NSPopover> popover = std::make_shared<mac::NSPopover>();
  std::shared_ptr<mac::NSStatusBarButton> statusbutton;
  std::shared_ptr<mac::NSStatusItem> statusItem;
  std::shared_ptr<mac::NSMenu> statusBarMenu;
  std::shared_ptr<mac::SoftwareUpdater> updater;
  std::shared_ptr<HotKey> hotKeyToggleApp;
  std::shared_ptr<HotKey> hotKeyMuteMic;

  void applicationWillFinishLaunching(
      const std::shared_ptr<mac::NSNotification>& notification) override;
  void applicationDidFinishLaunching(
      const std::shared_ptr<mac::NSNotification>& notification) override;
  void applicationWillTerminate(const std::shared_ptr<mac::NSNotification>& notification) override;
  void menuDidClose(const std::shared_ptr<mac::NSMenu>& menu) override;

  void togglePopover(const mac::Id& sender);
  void showPopover();
  void showPreferences();
  void checkForUpdate();
  void quitApp(const mac::Id& sender);

  // The global shortcuts: register the shortcut held in currentRecordingKey and
  // currentRecordingFlags, or drop it.
  void register_ToggleApp(const mac::Id& sender);
  void register_MuteMic(const mac::Id& sender);
  void unregister_ToggleApp(const mac::Id& sender);
  void unregister_MuteMic(const mac::Id& sender);

 private:
  void setupAfterLaunch();
  void closePopover(const mac::Id& sender);
};
