#include "platform/file_manager.h"

#include <filesystem>

#include "platform/desktop/app_paths.h"

using namespace mac;

// The app's files sit beside its user defaults.
NSURL NSFileManager::applicationSupportDirectory() const {
  const auto folder = std::filesystem::path(desktop::appPaths().defaults).parent_path();
  return NSURL::fileURLWithPath(folder.empty() ? "." : folder.string(), true);
}
