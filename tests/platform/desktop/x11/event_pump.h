#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/event_wait.h"

// Dispatches the connection's events as they come until CONDITION holds or TIMEOUT passes.
// CONDITION may read the server's state, which changes without an event to this connection:
// it is checked again at least every 10 ms.
inline bool pumpUntil(x11::Connection& connection, const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  using std::chrono::steady_clock;
  auto deadline = steady_clock::now() + timeout;
  for (;;) {
    x11::dispatchPendingEvents(connection);
    if (condition()) return true;
    if (steady_clock::now() >= deadline) return false;
    x11::waitForEvents(connection,
                       std::min(deadline, steady_clock::now() + std::chrono::milliseconds(10)));
  }
}

// Dispatches whatever arrives within WINDOW: for checking that something does not happen.
inline void pumpFor(x11::Connection& connection, std::chrono::milliseconds window) {
  pumpUntil(
      connection, [] { return false; }, window);
}
