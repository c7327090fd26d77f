#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/x11/x11_types.h"

namespace x11 {

class ClientCache;
using Listener = std::function<void(const Event&)>;
using ListenerId = std::uint64_t;

// One connection to an X server: the display, its default screen and root window, the
// extensions this layer uses, and who listens to the events of which window. It outlives
// every object made on it.
struct Connection {
  _XDisplay* display = nullptr;
  int screen = 0;
  WindowId root = 0;
  int randrEventBase = -1;  // -1: the server has no RandR
  bool hasXTest = false;
  // How many pixels the app draws per point, from the desktop's settings (display_scale.h).
  int scale = 1;
  // How the app's windows name it to the window manager (WM_CLASS) and to the tray: its name
  // and its program's name, which the host reads from the app's bundle.
  std::string appName;
  std::string appProgram;
  std::unordered_map<std::string, AtomId> atoms;
  std::map<ListenerId, std::pair<WindowId, Listener>> listeners;
  ListenerId lastListenerId = 0;
  long rootEventMask = 0;
  // How often the connection's user went back to waiting for events: the run loop's turns.
  std::uint64_t waits = 0;
  std::unique_ptr<ClientCache> clientCache;  // made on first use, see client_cache.h
  // Sees every key event first, whichever window it is for; true takes it from the window's
  // listeners (the global shortcuts, while one of the app's windows holds the keyboard).
  std::function<bool(const Event&)> keyFilter;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();
};

// Connects to the display NAME (null: $DISPLAY). Nothing when no server answers.
std::unique_ptr<Connection> openConnection(const char* name = nullptr);

// The file descriptor to wait on for the server's events.
int connectionFileDescriptor(const Connection& connection);

// The atom of NAME, interned once per connection.
AtomId atom(Connection& connection, const std::string& name);

// Calls LISTENER with every event the server reports for WINDOW (the root window included),
// until removed. Events for windows nobody listens to are dropped. A change of the keyboard
// map (MappingNotify) goes to the root window's listeners.
ListenerId addListener(Connection& connection, WindowId window, Listener listener);
void removeListener(Connection& connection, ListenerId id);

// Asks the server for the root window's events of MASK too, keeping those asked for before.
void selectRootEvents(Connection& connection, long mask);

// Reads every event the connection has already received or that is waiting on its socket,
// and hands each to the listeners of its window, without blocking. True when any reached a
// listener (the completions of the server's shared-memory uploads reach none).
bool dispatchPendingEvents(Connection& connection);

// Sends the queued requests and waits until the server has handled them.
void sync(Connection& connection);

}  // namespace x11
