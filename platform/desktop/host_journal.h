#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// What the desktop host tells whoever runs the app (the console) as it happens, in order: the
// lines the app writes, and that something a person sees may have changed (a click the user
// made with the mouse reached the status item or one of the app's windows, a menu or an alert
// came up, the popover opened or closed), and what the other applications did (launched, quit,
// hidden, shown).
struct HostJournal {
  // Empty: the app's lines go to standard output.
  std::function<void(std::string_view line)> appLine;
  std::function<void()> somethingHappened;
  // EVENT ("launched", "quit", "hidden", "shown") of the application named SUBJECT (none: it
  // has no name). Empty: nobody is told, and nobody looks.
  std::function<void(std::string_view event, const std::optional<std::string>& subject)>
      otherAppEvent;
};

HostJournal& hostJournal();

// Something a person sees may have changed: a click has been taken in, a menu or alert shown,
// the popover opened or closed.
void noteChange();

// Another application launched, quit, hid or showed again.
void noteOtherAppEvent(std::string_view event, const std::optional<std::string>& subject);

}  // namespace desktop
