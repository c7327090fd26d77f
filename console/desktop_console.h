#pragma once

#include <ostream>
#include <string>

// The console's commands on the real desktop: they act through the X server as the user
// would (synthetic clicks and key presses where things are on screen) and read back what is
// really there.
class DesktopConsole {
 public:
  explicit DesktopConsole(std::ostream& out) : out_(out) {}

  // Runs one line; false when the command failed. Sets done() on `exit`.
  bool run(const std::string& line);
  bool done() const { return done_; }

 private:
  void clickStatus(bool right);
  void clickOutside();
  void clickSwitch(const std::string& name);
  void clickPreferencesButton(const std::string& identifier);
  void chooseMenuItem(const std::string& title);
  void pressAlertButton();
  void pressKey(const std::string& combo);
  void waitSeconds(const std::string& seconds);
  void printState();
  void screenshot(const std::string& path);

  std::ostream& out_;
  bool done_ = false;
};
