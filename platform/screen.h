#pragma once

#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "platform/ns_object.h"

namespace mac {

// A display, in the system's order; the frame is in points, in global coordinates.
class NSScreen : public NSObject {
 public:
  static std::vector<std::shared_ptr<NSScreen>> screens();
  virtual NSRect frame() const = 0;
  virtual double backingScaleFactor() const = 0;
};

}  // namespace mac
