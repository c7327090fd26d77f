#pragma once

#include <string>

namespace sim {

// The app's process name as the system shows it (in the window list, to scripts): the
// CFBundleName of the bundle at that path.
std::string appProcessName(const std::string& bundlePath);

}  // namespace sim
