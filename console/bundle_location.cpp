#include "console/bundle_location.h"

#include <cstdlib>
#include <filesystem>

std::string runningBundlePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return program.parent_path().parent_path().parent_path().string();
}

std::string defaultDefaultsPath() {
  std::string folder;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    folder = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::string(home) + "/.config";
  } else {
    folder = ".";
  }
  return folder + "/stagecurtain/com.stagecurtain.Stagecurtain.plist";
}
