#include "platform/desktop/x11/global_shortcuts.h"

#include <X11/Xlib.h>

#include <array>
#include <cstdio>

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

void ungrab(Connection& connection, const ShortcutGrab& shortcut) {
  for (ModifierState variant : lockVariants(connection, shortcut.modifiers))
    XUngrabKey(connection.display, int(shortcut.keycode), variant, connection.root);
}

bool grab(Connection& connection, const ShortcutGrab& shortcut) {
  ErrorTrap trap(connection.display);
  for (ModifierState variant : lockVariants(connection, shortcut.modifiers))
    // Not the owner's events: with the focus in one of the app's own windows (the preferences
    // window, a dialog) the press and its release would go to that window instead of the root.
    XGrabKey(connection.display, int(shortcut.keycode), variant, connection.root, False,
             GrabModeAsync, GrabModeAsync);
  if (trap.caughtError() == 0) return true;
  ungrab(connection, shortcut);  // BadAccess: another client has it
  return false;
}

// Each shortcut whose key's symbol the new map has elsewhere is grabbed there; one whose new
// place another client holds is dropped, with a word on standard error. (Switching between
// keyboard devices announces a new map too, with every key where it was.)
void followKeyboardMap(GlobalShortcuts& shortcuts) {
  Connection& connection = shortcuts.connection;
  for (auto entry = shortcuts.grabs.begin(); entry != shortcuts.grabs.end();) {
    ShortcutGrab& shortcut = entry->second;
    unsigned int place = keycodeForMacKeyCode(connection, shortcut.macKeyCode);
    if (place == 0 || place == shortcut.keycode) {
      ++entry;
      continue;
    }
    ungrab(connection, shortcut);
    if (shortcuts.held == entry->first) shortcuts.held.reset();
    shortcut.keycode = place;
    if (grab(connection, shortcut)) {
      ++entry;
    } else {
      std::fprintf(stderr, "stagecurtain: a global shortcut is lost with the new keyboard map\n");
      entry = shortcuts.grabs.erase(entry);
    }
  }
}

// A key event of a grabbed combination (or the release of one held) goes to the handler: true
// when it was one.
bool handleShortcutKey(GlobalShortcuts& shortcuts, const XEvent& event) {
  if (event.type == KeyPress) {
    ModifierState modifiers = event.xkey.state & kCombinationModifiers;
    for (const auto& [id, grab] : shortcuts.grabs) {
      if (grab.keycode != event.xkey.keycode || grab.modifiers != modifiers) continue;
      if (shortcuts.held) return true;  // a held key repeating
      shortcuts.held = id;
      shortcuts.heldKeycode = event.xkey.keycode;
      if (shortcuts.handler) shortcuts.handler(id, true);
      return true;
    }
  } else if (event.type == KeyRelease && shortcuts.held &&
             event.xkey.keycode == shortcuts.heldKeycode) {
    // The modifiers may have gone up first: the key going up ends the press.
    ShortcutId id = *shortcuts.held;
    shortcuts.held.reset();
    if (shortcuts.handler) shortcuts.handler(id, false);
    return true;
  }
  return false;
}

void handleKey(GlobalShortcuts& shortcuts, const XEvent& event) {
  if (event.type == MappingNotify) {
    if (event.xmapping.request != MappingPointer) followKeyboardMap(shortcuts);
    return;
  }
  handleShortcutKey(shortcuts, event);
}

}  // namespace

std::unique_ptr<GlobalShortcuts> createGlobalShortcuts(
    Connection& connection, std::function<void(ShortcutId, bool pressed)> handler) {
  auto shortcuts = std::make_unique<GlobalShortcuts>(connection);
  shortcuts->handler = std::move(handler);
  GlobalShortcuts* target = shortcuts.get();
  shortcuts->listener = addListener(connection, connection.root,
                                    [target](const XEvent& event) { handleKey(*target, event); });
  // While one of the app's windows holds the keyboard (a menu, the popover) the grabs are not
  // in force and the combination comes to that window: it is still the shortcut.
  connection.keyFilter = [target](const XEvent& event) {
    return event.xkey.window != target->connection.root && handleShortcutKey(*target, event);
  };
  return shortcuts;
}

GlobalShortcuts::~GlobalShortcuts() {
  connection.keyFilter = nullptr;
  for (const auto& [id, grab] : grabs) ungrab(connection, grab);
  removeListener(connection, listener);
  XFlush(connection.display);
}

GrabStatus grabShortcut(GlobalShortcuts& shortcuts, ShortcutId id, std::uint32_t macKeyCode,
                        std::uint32_t carbonModifiers) {
  releaseShortcut(shortcuts, id);
  Connection& connection = shortcuts.connection;
  ShortcutGrab wanted{macKeyCode, keycodeForMacKeyCode(connection, macKeyCode),
                      xModifiersForCarbon(carbonModifiers) & kCombinationModifiers};
  if (wanted.keycode == 0) return GrabStatus::UnknownKey;
  // The server lets a client grab a combination twice; the Mac does not.
  for (const auto& [other, held] : shortcuts.grabs)
    if (held.keycode == wanted.keycode && held.modifiers == wanted.modifiers)
      return GrabStatus::Refused;
  if (!grab(connection, wanted)) return GrabStatus::Refused;
  shortcuts.grabs.emplace(id, wanted);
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
