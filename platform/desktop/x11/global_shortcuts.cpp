#include "platform/desktop/x11/global_shortcuts.h"

#include <X11/Xlib.h>

#include <array>

#include "platform/desktop/x11/error_trap.h"
#include "platform/desktop/x11/key_map.h"

namespace x11 {

namespace {

constexpr ModifierState kCombinationModifiers = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

// A grab is for exact modifiers, so each combination is grabbed also with caps lock and num
// lock on, which must not stop a shortcut.
std::array<ModifierState, 4> lockVariants(Connection& connection, ModifierState modifiers) {
  ModifierState numLock = numLockMask(connection);
  return {modifiers, modifiers | LockMask, modifiers | numLock, modifiers | LockMask | numLock};
}

void ungrab(Connection& connection, const ShortcutGrab& grab) {
  for (ModifierState variant : lockVariants(connection, grab.modifiers))
    XUngrabKey(connection.display, int(grab.keycode), variant, connection.root);
}

void handleKey(GlobalShortcuts& shortcuts, const XEvent& event) {
  if (event.type == KeyPress) {
    if (shortcuts.held) return;  // a held key repeating
    ModifierState modifiers = event.xkey.state & kCombinationModifiers;
    for (const auto& [id, grab] : shortcuts.grabs) {
      if (grab.keycode != event.xkey.keycode || grab.modifiers != modifiers) continue;
      shortcuts.held = id;
      shortcuts.heldKeycode = event.xkey.keycode;
      if (shortcuts.handler) shortcuts.handler(id, true);
      return;
    }
  } else if (event.type == KeyRelease && shortcuts.held &&
             event.xkey.keycode == shortcuts.heldKeycode) {
    // The modifiers may have gone up first: the key going up ends the press.
    ShortcutId id = *shortcuts.held;
    shortcuts.held.reset();
    if (shortcuts.handler) shortcuts.handler(id, false);
  }
}

}  // namespace

std::unique_ptr<GlobalShortcuts> createGlobalShortcuts(
    Connection& connection, std::function<void(ShortcutId, bool pressed)> handler) {
  auto shortcuts = std::make_unique<GlobalShortcuts>(connection);
  shortcuts->handler = std::move(handler);
  GlobalShortcuts* target = shortcuts.get();
  shortcuts->listener = addListener(connection, connection.root,
                                    [target](const XEvent& event) { handleKey(*target, event); });
  return shortcuts;
}

GlobalShortcuts::~GlobalShortcuts() {
  for (const auto& [id, grab] : grabs) ungrab(connection, grab);
  removeListener(connection, listener);
  XFlush(connection.display);
}

GrabStatus grabShortcut(GlobalShortcuts& shortcuts, ShortcutId id, std::uint32_t macKeyCode,
                        std::uint32_t carbonModifiers) {
  releaseShortcut(shortcuts, id);
  Connection& connection = shortcuts.connection;
  ShortcutGrab grab{keycodeForMacKeyCode(connection, macKeyCode),
                    xModifiersForCarbon(carbonModifiers) & kCombinationModifiers};
  if (grab.keycode == 0) return GrabStatus::UnknownKey;
  // The server lets a client grab a combination twice; the Mac does not.
  for (const auto& [other, held] : shortcuts.grabs)
    if (held.keycode == grab.keycode && held.modifiers == grab.modifiers)
      return GrabStatus::Refused;
  ErrorTrap trap(connection.display);
  for (ModifierState variant : lockVariants(connection, grab.modifiers))
    XGrabKey(connection.display, int(grab.keycode), variant, connection.root, True, GrabModeAsync,
             GrabModeAsync);
  if (trap.caughtError() != 0) {  // BadAccess: another client has it
    ungrab(connection, grab);
    return GrabStatus::Refused;
  }
  shortcuts.grabs.emplace(id, grab);
  return GrabStatus::Grabbed;
}

void releaseShortcut(GlobalShortcuts& shortcuts, ShortcutId id) {
  auto found = shortcuts.grabs.find(id);
  if (found == shortcuts.grabs.end()) return;
  ungrab(shortcuts.connection, found->second);
  shortcuts.grabs.erase(found);
  if (shortcuts.held == id) shortcuts.held.reset();
}

}  // namespace x11
