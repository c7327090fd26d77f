#pragma once

#include "console/host_driver.h"
#include "console/sim/change_narrator.h"

namespace sim {
class World;
}

struct SimDriverSettings {
  // While simulated time stands still between commands, a screenshot shows what a person sees
  // after a command: its animations finished.
  bool settledScreenshots = false;
};

// The console's commands on the simulated Mac: they act through its world as the user would,
// and its journal of changes tells what happened.
class SimDriver : public HostDriver {
 public:
  using Settings = SimDriverSettings;
  explicit SimDriver(sim::World& world, Settings settings = {});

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
  void startApp() override;
  void launchApp() override;
  DefaultsDomain defaultsDomain() override;
  nlohmann::json state() override;
  void screenshot(const std::string& path, std::size_t screen, ConsoleOutput& out) override;
  void changeWorld(const std::vector<std::string>& name, const std::vector<std::string>& arguments,
                   ConsoleOutput& out) override;
  std::vector<std::string> menuTitles() override;
  bool appRunning() override;
  bool canRelaunch() override { return true; }
  std::vector<Happening> takeWhatHappened() override;
  std::optional<double> secondsUntilSomethingIsDue() override;

 private:
  sim::World& world_;
  Settings settings_;
  ChangeNarrator narrator_;
};
