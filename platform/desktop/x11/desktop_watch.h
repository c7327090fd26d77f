#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/monitors.h"

namespace x11 {

// Watches the display for the two changes the app hears of: the set of monitors (one plugged
// in, removed, moved or resized) and the window manager's current workspace.
struct DesktopWatch {
  Connection& connection;
  std::function<void(const std::vector<Monitor>&)> monitorsChanged;
  std::function<void(long workspace)> workspaceChanged;
  std::vector<Monitor> lastMonitors;
  std::optional<long> lastWorkspace;
  ListenerId listener = 0;

  explicit DesktopWatch(Connection& connection) : connection(connection) {}
  DesktopWatch(const DesktopWatch&) = delete;
  DesktopWatch& operator=(const DesktopWatch&) = delete;
  ~DesktopWatch();
};

std::unique_ptr<DesktopWatch> watchDesktop(
    Connection& connection, std::function<void(const std::vector<Monitor>&)> monitorsChanged,
    std::function<void(long workspace)> workspaceChanged);

// The window manager's current workspace (_NET_CURRENT_DESKTOP), none without one that says.
std::optional<long> currentWorkspace(Connection& connection);

}  // namespace x11
