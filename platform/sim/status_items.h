#pragma once

#include <memory>

#include "platform/status_bar.h"

namespace sim {

class World;

// The running app's status item (its first one still in the bar), or nullptr.
std::shared_ptr<mac::NSStatusItem> appStatusItem(World& world);

}  // namespace sim
