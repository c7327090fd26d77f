#pragma once

#include <optional>

#include "platform/login_items.h"

namespace model {

// The status of an entry that is not in the list or does not resolve (fnfErr).
inline constexpr mac::OSStatus kLoginItemNotFound = -43;

}  // namespace model
