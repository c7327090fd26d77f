#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/sim/archive.h"
#include "platform/storyboard.h"

namespace mac {

// A storyboard file: {"applicationDelegate": {...}, "scenes": {"identifier": {...}}}.
struct NSStoryboard::State {
  std::optional<sim::ArchivedObject> applicationDelegate;
  std::map<std::string, sim::ArchivedObject> scenes;

  static State& of(NSStoryboard& storyboard) { return *storyboard.state_; }
};

}  // namespace mac

namespace sim {

// The object the storyboard names as the application's delegate, or nullptr: what
// NSApplicationMain makes from the main storyboard.
mac::Id instantiateApplicationDelegate(mac::NSStoryboard& storyboard);

}  // namespace sim
