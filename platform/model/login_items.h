#pragma once

#include <optional>

#include "platform/login_items.h"

namespace model {

// The status of an entry that is not in the list or does not resolve (fnfErr).
inline constexpr mac::OSStatus kLoginItemNotFound = -43;

// Defined by the host: a new handle on the session's login items, where the host keeps them.
mac::LSSharedFileListRef makeSessionLoginItems();

// Defined by the host: the URL an entry of one of its snapshots points to; nothing when the
// entry does not resolve or is none of its entries.
std::optional<mac::NSURL> resolveLoginItem(const mac::LSSharedFileListItemRef& item);

}  // namespace model
