#pragma once

#include <string>

namespace desktop {

// The system version the desktop answers as ("14.0"; see process_info.cpp), as text.
std::string systemVersionText();

}  // namespace desktop
