#pragma once

#include <functional>
#include <string_view>

namespace desktop {

// What the desktop host tells whoever runs the app (the console) as it happens, in order: the
// lines the app writes, and that something a person sees may have changed (a click the user
// made with the mouse reached one of the app's windows).
struct HostJournal {
  // Empty: the app's lines go to standard output.
  std::function<void(std::string_view line)> appLine;
  std::function<void()> somethingHappened;
};

HostJournal& hostJournal();

// The user's click reached a window of the app and the app has taken it in.
void noteUserClick();

}  // namespace desktop
