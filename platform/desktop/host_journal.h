#pragma once

#include <functional>
#include <string_view>

namespace desktop {

// What the desktop host tells whoever runs the app (the console) as it happens, in order: the
// lines the app writes, and that something a person sees may have changed (a click the user
// made with the mouse reached the status item or one of the app's windows, a menu or an alert
// came up).
struct HostJournal {
  // Empty: the app's lines go to standard output.
  std::function<void(std::string_view line)> appLine;
  std::function<void()> somethingHappened;
};

HostJournal& hostJournal();

// Something a person sees may have changed: a click has been taken in, a menu or alert shown.
void noteChange();

}  // namespace desktop
