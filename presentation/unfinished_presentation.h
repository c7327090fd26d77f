#pragma once

#include <string>
#include <vector>

// What putting back an earlier run's changes did, in the user's words.
struct PutBackReport {
  std::vector<std::string> putBack;   // "Do Not Disturb turned off"
  std::vector<std::string> couldNot;  // "the picture /…/lake.png, which is gone"
};

// At launch: when an earlier run ended with presentation mode on (a crash, a kill, a power
// loss), undoes what its record says is still changed, except what the user changed since, and
// tells the user in one line, on standard output and as a notification. A record that cannot
// be read is moved aside and the app starts.
void finishUnfinishedPresentation();

// The line that tells the user; nothing when nothing was recorded.
std::string putBackLine(const PutBackReport& report);
