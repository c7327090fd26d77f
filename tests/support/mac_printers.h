#pragma once

#include <ostream>

#include "platform/geometry.h"
#include "platform/value.h"

// How failure messages print the seam's values. In the types' namespace, where the test
// framework's printer looks for them.
namespace mac {

inline void PrintTo(const Value& value, std::ostream* out) {
  *out << value.description();
}

inline void PrintTo(const NSRect& rect, std::ostream* out) {
  *out << "[" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << ", "
       << rect.size.height << "]";
}

}  // namespace mac
