#pragma once

#include "platform/popover.h"

namespace sim {

class World;

// The running app's popover (the first it made that still exists), or nullptr.
mac::NSPopover* appPopover(World& world);
// A click elsewhere on the screen: closes every transient popover that is shown.
void closeTransientPopovers(World& world);

}  // namespace sim
