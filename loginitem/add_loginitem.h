#pragma once

#include "platform/login_items.h"

// Takes the app's entry out of the user's login items.
class addLoginitem {
 public:
  // Removes every entry that is the app and gives the last of them; nullptr when none was
  // found or the list could not be opened.
  mac::LSSharedFileListItemRef itemRefInLoginItems();
};
