#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/input_events.h"

namespace x11 {

using ShortcutId = std::uint64_t;

enum class GrabStatus {
  Grabbed,
  Refused,    // another client holds the combination, or the app already does
  UnknownKey  // the display's keyboard has no such key
};

struct ShortcutGrab {
  std::uint32_t macKeyCode = 0;
  unsigned int keycode = 0;     // where the keyboard map has the Mac key's symbol now
  ModifierState modifiers = 0;  // without Lock and Num Lock, which every grab ignores
};

// System-wide key combinations, grabbed on the root window: their presses come to the app
// whichever window has the focus, as a press and then a release. When the keyboard map
// changes, each is grabbed again where its key's symbol now is.
struct GlobalShortcuts {
  Connection& connection;
  std::function<void(ShortcutId, bool pressed)> handler;
  std::map<ShortcutId, ShortcutGrab> grabs;
  std::optional<ShortcutId> held;  // pressed and not yet released
  unsigned int heldKeycode = 0;
  ListenerId listener = 0;

  explicit GlobalShortcuts(Connection& connection) : connection(connection) {}
  GlobalShortcuts(const GlobalShortcuts&) = delete;
  GlobalShortcuts& operator=(const GlobalShortcuts&) = delete;
  ~GlobalShortcuts();
};

std::unique_ptr<GlobalShortcuts> createGlobalShortcuts(
    Connection& connection, std::function<void(ShortcutId, bool pressed)> handler);

// Grabs the Mac key MACKEYCODE with the Carbon modifiers CARBONMODIFIERS under ID (an id
// already in use is released first).
GrabStatus grabShortcut(GlobalShortcuts& shortcuts, ShortcutId id, std::uint32_t macKeyCode,
                        std::uint32_t carbonModifiers);
void releaseShortcut(GlobalShortcuts& shortcuts, ShortcutId id);

}  // namespace x11
