#pragma once

#include <chrono>
#include <functional>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/event_wait.h"

// Dispatches the connection's events as they come until CONDITION holds or TIMEOUT passes.
inline bool pumpUntil(x11::Connection& connection, const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    x11::dispatchPendingEvents(connection);
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    x11::waitForEvents(connection, deadline);
  }
}

// Dispatches whatever arrives within WINDOW: for checking that something does not happen.
inline void pumpFor(x11::Connection& connection, std::chrono::milliseconds window) {
  pumpUntil(
      connection, [] { return false; }, window);
}
