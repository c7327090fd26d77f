#pragma once

#include <string>

// The app bundle the program runs from: …/Stagecurtain.app for the program
// …/Stagecurtain.app/Contents/MacOS/stagecurtain.
std::string runningBundlePath();
