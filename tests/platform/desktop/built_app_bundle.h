#pragma once

#include <filesystem>

#include "platform/desktop/app_paths.h"

// Makes the built app's bundle the running app's, as the program does before it opens the
// host, which names the app to the desktop from the bundle: a member declared before the host.
struct BuiltAppBundle {
  BuiltAppBundle() {
    desktop::appPaths().bundle =
        std::filesystem::path(STAGECURTAIN_PROGRAM).parent_path().parent_path().parent_path();
  }
};
