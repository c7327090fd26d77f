#pragma once

#include "platform/login_items.h"

// Takes the app's entry out of the user's login items.
class addLoginitem {
 public:
  // Removes the last entry whose path is the app bundle's, and gives it; nullptr when none
  // was found or the list could not be opened.
  mac::LSSharedFileListItemRef itemRefInLoginItems();
};
