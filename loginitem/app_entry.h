#pragma once

#include "platform/login_items.h"

// Whether a login item is the app's: it resolves to a file URL whose path is the app bundle's,
// in whichever form (plain or directory URL) the entry was made.
bool isAppEntry(const mac::LSSharedFileListItemRef& item);
