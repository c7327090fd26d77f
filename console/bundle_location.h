#pragma once

#include <string>

// The app bundle the program runs from: …/Stagecurtain.app for the program
// …/Stagecurtain.app/Contents/MacOS/stagecurtain.
std::string runningBundlePath();

// The app's user-defaults file in the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config).
std::string defaultDefaultsPath();
