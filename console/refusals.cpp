/*
 * Builds the errors for commands that find nothing to act on; each function returns its
 * CommandError, so throwing it is up to the caller.
 */
#include "console/refusals.h"

#include "console/common_arguments.h"

CommandError noMenuOnScreen() {
  return CommandError("no menu is on screen (rclick status shows it)");
}

CommandError noMenuItem(const std::string& title, const std::vector<std::string>& items) {
  std::string listed;
  // The separator goes before every item but the first: "Open" and "Quit" become "Open, Quit".
  for (const std::string& item : items) listed += (listed.empty() ? "" : ", ") + item;
  return CommandError("the menu has no item " + quotedText(title) + " (it has " + listed + ")");
}

CommandError noAlertOnScreen() {
  return CommandError("no alert is on screen");
}

CommandError popoverNotOpen() {
  return CommandError("the popover is not open (click status)");
}

CommandError noFilePanelOnScreen() {
  return CommandError("no file panel is on screen");
}
