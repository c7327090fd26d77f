/*
 * Derives the bundle's path from the link to the running program and the defaults file's from the
 * configuration folder.
 */
#include "console/bundle_location.h"

#include <filesystem>

#include "console/configuration_folder.h"

std::string runningBundlePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // Strips the program's name, then MacOS, then Contents.
  return program.parent_path().parent_path().parent_path().string();
}

std::string defaultDefaultsPath() {
  return configurationFolder() + "/com.stagecurtain.Stagecurtain.plist";
}
