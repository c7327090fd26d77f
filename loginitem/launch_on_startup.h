#pragma once

#include "platform/login_items.h"

// The app's entry in the user's login items: one place that adds it or takes it out. It keeps
// nothing and reads the list afresh on every call.
class LaunchOnStartup {
 public:
  LaunchOnStartup() = delete;

  // What a search of the login items found.
  struct References {
    // The app's first entry, or nullptr.
    mac::LSSharedFileListItemRef existing;
    // Where a new entry goes: after the last entry, or kLSSharedFileListItemBeforeFirst for an
    // empty list; nullptr when the list could not be read.
    mac::LSSharedFileListItemRef anchor;
  };

  // true: make sure the app is listed (once); false: take its entry out.
  static void setLaunchOnStartup(bool enabled);
  static References loginItemReferences();
};
