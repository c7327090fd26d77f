#pragma once

#include <memory>
#include <optional>

#include "platform/popover.h"

namespace sim {

class World;

// Where a shown popover was put: next to that rectangle of the view, at that edge.
struct PopoverAnchor {
  std::weak_ptr<mac::NSView> view;
  mac::NSRect rect;
  mac::NSRectEdge edge = mac::NSRectEdge::MinY;
};

// The running app's popover (the first it made that still exists), or nullptr.
mac::NSPopover* appPopover(World& world);
// Where the popover shows, while it is shown.
std::optional<PopoverAnchor> popoverAnchor(World& world, const mac::NSPopover& popover);
// A click elsewhere on the screen: closes every transient popover that is shown.
void closeTransientPopovers(World& world);

}  // namespace sim
