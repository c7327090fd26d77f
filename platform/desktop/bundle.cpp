#include "platform/bundle.h"

#include "platform/desktop/app_paths.h"

using namespace mac;

// Process-wide: the program says where they are before it opens the host.
desktop::AppPaths& desktop::appPaths() {
  static AppPaths paths;
  return paths;
}

std::shared_ptr<NSBundle> NSBundle::mainBundle() {
  return std::make_shared<NSBundle>(desktop::appPaths().bundle);
}
