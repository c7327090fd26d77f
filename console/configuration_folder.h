#pragma once

#include <string>

// The program's folder in the user's configuration folder: $XDG_CONFIG_HOME/stagecurtain, else
// ~/.config/stagecurtain.
std::string configurationFolder();
