#pragma once

#include "platform/run_loop.h"

namespace mac {

// The two queues there are. Where their work runs is the host's (dispatch_async,
// dispatch_sync): the main queue's on the main run loop, the global queue's off the main thread.
struct DispatchQueue {
  bool isMain;
};

}  // namespace mac
