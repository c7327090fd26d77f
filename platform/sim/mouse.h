#pragma once

#include <memory>

#include "platform/sim/world.h"
#include "platform/view.h"

namespace sim {

// The user works the left mouse button on a view that is on screen (the caller finds it):
// each half is one event, run on the app's main thread.
void pressView(World& world, const std::shared_ptr<mac::NSView>& view);
void releaseView(World& world, const std::shared_ptr<mac::NSView>& view);
// Press, then release.
void clickView(World& world, const std::shared_ptr<mac::NSView>& view);

}  // namespace sim
