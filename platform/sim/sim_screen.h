#pragma once

#include "platform/screen.h"

namespace sim {

// A display of the simulated Mac. It stays a valid object after it is detached; it is then only
// gone from the screen list.
class SimScreen : public mac::NSScreen {
 public:
  SimScreen(mac::NSRect frame, double scale) : frame_(frame), scale_(scale) {}
  mac::NSRect frame() const override { return frame_; }
  double backingScaleFactor() const override { return scale_; }

 private:
  mac::NSRect frame_;
  double scale_;
};

}  // namespace sim
