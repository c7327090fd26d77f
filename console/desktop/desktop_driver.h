#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/host_driver.h"
#include "console/look_narrator.h"

struct DesktopDriverSettings {
  // How long the app gets after each synthetic click or key press to take it in. A console
  // with no app to wait for (the fuzzer's, which runs lines against a bare X server) sets
  // none.
  std::chrono::steady_clock::duration settleTime = std::chrono::milliseconds(300);
};

// The console's commands on the real desktop: they act through the X server as the user would
// (synthetic clicks and key presses where things are on screen) and read back what is really
// there. What changed is told from two looks at the desktop's state, as the host's journal
// says something happened; what the other applications did, as the journal notes it.
class DesktopDriver : public HostDriver {
 public:
  using Settings = DesktopDriverSettings;
  explicit DesktopDriver(Settings settings = {});

  void clickStatusItem(MouseButton button) override;
  void chooseMenuItem(const std::string& title) override;
  void closeMenu() override;
  void clickOutside() override;
  void useSwitch(std::int64_t tag, SwitchAction action) override;
  void pressAlertOk() override;
  void pressKey(const std::string& combo, ConsoleOutput& out) override;
  void clickShortcutButton(preferences_window::ShortcutRow row, PreferencesButton button) override;
  void clickLaunchAtLogin() override;
  void clickStartOnMirrorOrShare() override;
  void clickChangeWallpaper() override;
  void closePreferences() override;
  void chooseInFilePanel(const std::string& path) override;
  void cancelFilePanel() override;
  void wait(double seconds) override;
  // The program starts the app: what the desktop shows before, so that the launch is told.
  void lookBeforeLaunch();
  void startApp() override;
  void launchApp() override;
  DefaultsDomain defaultsDomain() override;
  nlohmann::json state() override;
  void screenshot(const std::string& path, std::size_t screen, ConsoleOutput& out) override;
  void changeWorld(const std::vector<std::string>& name, const std::vector<std::string>& arguments,
                   ConsoleOutput& out) override;
  std::vector<std::string> menuTitles() override;
  bool appRunning() override;
  // The app ends with the program.
  bool canRelaunch() override { return false; }
  std::vector<Happening> takeWhatHappened() override;

  // A line the app wrote, told with what happens next.
  void noteAppLine(std::string line);
  // Another application launched, quit, hid or showed again, told in its order with the lines.
  void noteOtherAppEvent(std::string_view event, const std::optional<std::string>& subject);

 private:
  Settings settings_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  LookNarrator narrator_;
  std::vector<Happening> pending_;
};
