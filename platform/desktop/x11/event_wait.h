#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <vector>

#include "platform/desktop/x11/connection.h"

namespace x11 {

using Deadline = std::chrono::steady_clock::time_point;

// Sends the queued requests and counts a turn of the connection's waits; true when events
// already read from the server wait in Xlib's queue, which a wait on the connection's
// descriptor would not see.
bool prepareToWait(Connection& connection);

struct WaitResult {
  bool xEvents = false;               // the connection has events to dispatch
  std::vector<int> readyDescriptors;  // those of OTHERS that can be read without blocking
};

// Sleeps until the server has sent events, one of OTHERS can be read, or DEADLINE has passed
// (no deadline: as long as it takes). Requests still queued are sent first. Nothing wakes the
// process in between: it waits in poll on the descriptors.
WaitResult waitForEvents(Connection& connection, std::optional<Deadline> deadline,
                         std::span<const int> others = {});

}  // namespace x11
