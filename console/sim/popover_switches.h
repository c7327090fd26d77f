#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/view.h"

namespace sim {
class World;
}

// The popover's seven switches. They exist once the popover's view has loaded.

// The switch with that tag; nullptr until the popover's view has loaded. On the main thread.
std::shared_ptr<mac::NSView> popoverSwitch(sim::World& world, std::int64_t tag);

// The console's "switches": {"99": on, "11": …} by tag, or null until the popover's view has
// loaded.
nlohmann::json switchesState(sim::World& world);

// The console's "presentation" (console/presentation_state.h).
nlohmann::json presentationState(sim::World& world);
