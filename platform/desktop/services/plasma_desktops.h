#pragma once

#include <string>
#include <vector>

#include "platform/desktop/services/result.h"

namespace desktop::services {

// One Plasma desktop's wallpaper, as the reading script prints it.
struct PlasmaDesktop {
  long id = 0;
  long screen = -1;
  std::string plugin;
  std::string image;  // a file URL or a path, "" when not set
  std::string fillMode;
};

// The desktops of what the shell's reading script printed: a JSON object a line. Any text
// the shell (or whatever owns its bus name) answers is read: one that is not such lines is an
// error.
Result<std::vector<PlasmaDesktop>> parsePlasmaDesktops(const std::string& printed);

}  // namespace desktop::services
