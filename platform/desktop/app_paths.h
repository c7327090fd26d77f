#pragma once

#include <string>

namespace desktop {

// Where the running app's bundle and its user-defaults file are: the program says so before
// the app starts.
struct AppPaths {
  std::string bundle;
  std::string defaults;
};

AppPaths& appPaths();

}  // namespace desktop
