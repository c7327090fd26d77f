#pragma once

#include <functional>
#include <memory>

#include "platform/run_loop.h"

namespace model {

// Defined by the host: runs `fire` on the main run loop, in its default mode, `interval`
// seconds from now; the loop keeps what `fire` holds (the timer) until then.
void scheduleTimer(const std::shared_ptr<mac::NSTimer>& timer, double interval,
                   std::function<void()> fire);

// Defined by the host: the timer will not fire again; what the loop keeps for it may go now.
void cancelTimer(mac::NSTimer& timer);

}  // namespace model
