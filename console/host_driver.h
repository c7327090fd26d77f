#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "console/console_output.h"
#include "console/defaults_commands.h"
#include "console/preferences_controls.h"

// What the console's commands do on one host: each host's driver acts as the user would (on
// the simulated Mac through its world, on the desktop through the X server) and reads back what
// is there. Each action throws a CommandError that says why it cannot be done.
class HostDriver {
 public:
  enum class MouseButton { left, right };
  enum class SwitchAction { click, press, release };
  enum class PreferencesButton { record, clear };

  virtual ~HostDriver() = default;

  virtual void clickStatusItem(MouseButton button) = 0;
  virtual void chooseMenuItem(const std::string& title) = 0;
  virtual void closeMenu() = 0;
  virtual void clickOutside() = 0;
  virtual void useSwitch(std::int64_t tag, SwitchAction action) = 0;
  virtual void pressAlertOk() = 0;
  // COMBO in the keyboard vocabulary (`ctrl+opt+f5`); a host may tell where the press went.
  virtual void pressKey(const std::string& combo, ConsoleOutput& out) = 0;

  virtual void clickShortcutButton(preferences_window::ShortcutRow row,
                                   PreferencesButton button) = 0;
  virtual void clickLaunchAtLogin() = 0;
  virtual void clickStartOnMirrorOrShare() = 0;
  virtual void clickChangeWallpaper() = 0;
  virtual void closePreferences() = 0;
  virtual void chooseInFilePanel(const std::string& path) = 0;
  virtual void cancelFilePanel() = 0;

  virtual void wait(double seconds) = 0;
  // The app starts as the system starts it at login, once, before any command.
  virtual void startApp() = 0;
  // `launch`: the app starts again after it quit.
  virtual void launchApp() = 0;
  virtual DefaultsDomain defaultsDomain() = 0;
  // The whole host as `state` shows it.
  virtual nlohmann::json state() = 0;
  virtual void screenshot(const std::string& path, std::size_t screen, ConsoleOutput& out) = 0;
  // `sim …`: a change of the simulated Mac itself, by the words of its command's name.
  virtual void changeWorld(const std::vector<std::string>& name,
                           const std::vector<std::string>& arguments, ConsoleOutput& out) = 0;

  // The titles of the menu on screen, for completion.
  virtual std::vector<std::string> menuTitles() = 0;
  virtual bool appRunning() = 0;
  // Whether `launch` can start the app again once it quit.
  virtual bool canRelaunch() = 0;

  // What the host's journal noted since it was last asked, in the order it happened: the app's
  // own output lines, the console's words for what changed, and faults that fail the command
  // that caused them.
  struct Happening {
    enum class Kind { appLine, change, fault };
    Kind kind;
    std::string text;
  };
  virtual std::vector<Happening> takeWhatHappened() = 0;
  // Seconds until the host's next task is due, where the console runs its clock; nothing when
  // none is scheduled or time is real.
  virtual std::optional<double> secondsUntilSomethingIsDue() { return std::nullopt; }
};
