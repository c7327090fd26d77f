/*
 * Takes the first of XDG_CONFIG_HOME and HOME that is set and not empty, else a relative folder.
 */
#include "console/configuration_folder.h"

#include <cstdlib>

std::string configurationFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    return std::string(config) + "/stagecurtain";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.config/stagecurtain";
  }
  return "stagecurtain";
}
