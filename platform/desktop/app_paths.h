#pragma once

#include <string>

namespace model {
class DefaultsStore;
}

namespace desktop {

// Where the running app's bundle and its user-defaults file are: the program says so before
// the app starts.
struct AppPaths {
  std::string bundle;
  std::string defaults;
};

AppPaths& appPaths();

// The app's user defaults in that file, the same store its NSUserDefaults reads and writes.
model::DefaultsStore& appDefaults();

}  // namespace desktop
