#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace sim {

// A display of the simulated Mac. It stays a valid object after it is detached; it is then only
// gone from the screen list. Its display ID names it for as long as the system runs, whatever
// its place in the list, as a Mac's display ID does.
class SimScreen : public mac::NSScreen {
 public:
  SimScreen(mac::NSRect frame, double scale, std::uint32_t displayID)
      : frame_(frame), scale_(scale), displayID_(displayID) {}
  mac::NSRect frame() const override { return frame_; }
  double backingScaleFactor() const override { return scale_; }
  std::uint32_t displayID() const { return displayID_; }

 private:
  mac::NSRect frame_;
  double scale_;
  std::uint32_t displayID_;
};

}  // namespace sim
