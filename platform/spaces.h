#pragma once

#include <cstdint>

namespace mac {

// The window server's spaces: which one the user is on. A desktop picture belongs to the space
// that was active when it was set.
using CGSConnectionID = std::int32_t;
using CGSSpaceID = std::uint64_t;

CGSConnectionID CGSMainConnectionID();
CGSSpaceID CGSGetActiveSpace(CGSConnectionID connection);

}  // namespace mac
