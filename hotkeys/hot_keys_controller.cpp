/*
 * Connects HotKey objects to Carbon through numeric ids kept in one process-wide state.
 * Registering files a box under a fresh id and hands that id to the system; a later event carries
 * the id back, which leads to the box, the HotKey and its handler. The box is filed before the
 * system answers and stays after a refusal, so unregistering follows one path either way. The
 * event handler is installed on the first accepted registration.
 */
#include "hotkeys/hot_keys_controller.h"

#include <algorithm>
#include <limits>

#include "hotkeys/hot_key.h"
#include "hotkeys/hot_keys_controller_state.h"

using namespace mac;

namespace {

static_assert(sizeof(EventHotKeyID) == 8, "the hotkey id parameter is 8 bytes");

// Carbon calls a plain function, so this forwards to the class. The user-data pointer goes unused
// because the state is process-wide.
OSStatus hotKeyEventHandler(EventHandlerCallRef, EventRef event, void*) {
  return HotKeysController::handleHotKeyEvent(event);
}

void reportRefusedRegistration() {
  if (const auto& report = hotKeysControllerState().reportRefusal) report();
}

}  // namespace

void HotKeysController::setRefusalHandler(std::function<void()> handler) {
  hotKeysControllerState().reportRefusal = std::move(handler);
}

const std::unordered_map<std::uint32_t, HotKeysController::HotKeyBox>&
HotKeysController::hotKeys() {
  return hotKeysControllerState().hotKeys;
}

std::uint32_t HotKeysController::lastHotKeyID() {
  return hotKeysControllerState().lastHotKeyID;
}

const EventHandlerRef& HotKeysController::eventHandler() {
  return hotKeysControllerState().eventHandler;
}

void HotKeysController::register_(const std::shared_ptr<HotKey>& hotKey) {
  // Without this a second call would give one hotkey two ids, and unregister, which removes one
  // box, would leave the other behind.
  if (boxForHotKey(*hotKey)) return;
  auto& state = hotKeysControllerState();
  // Every id has been handed out once. Wrapping would reuse the ids of live registrations, so
  // the registration is refused as the system refuses a combination: the alert, and no box,
  // since there is no unused id to keep it under.
  if (state.lastHotKeyID == std::numeric_limits<std::uint32_t>::max()) {
    reportRefusedRegistration();
    return;
  }
  // Ids start at 1, since the counter starts at 0 and is raised first; 4294967295 is the last one
  // given out.
  const std::uint32_t id = ++state.lastHotKeyID;
  // Creates the box. The reference stays valid below because unordered_map does not move its
  // elements.
  HotKeyBox& box = state.hotKeys[id];
  box.identifier = hotKey->identifier;
  box.hotKey = hotKey;
  box.carbonHotKeyID = id;

  EventHotKeyRef reference;
  const OSStatus status =
      RegisterEventHotKey(hotKey->keyCombo.carbonKeyCode, hotKey->keyCombo.carbonModifiers,
                          EventHotKeyID{signature, id}, GetEventDispatcherTarget(), 0, &reference);
  if (status == noErr && reference) {
    box.carbonEventHotKey = std::move(reference);
    installEventHandlerIfNeeded();
    return;
  }
  // The box stays without a system reference; nothing is retried.
  reportRefusedRegistration();
}

void HotKeysController::unregister(const HotKey& hotKey) {
  const HotKeyBox* box = boxForHotKey(hotKey);
  if (!box) return;
  // Also for a registration the system refused: the reference is then null.
  UnregisterEventHotKey(box->carbonEventHotKey);
  hotKeysControllerState().hotKeys.erase(box->carbonHotKeyID);
}

// A linear search by identifier, since a HotKey does not know its id. The pointer is good until
// that entry is erased.
const HotKeysController::HotKeyBox* HotKeysController::boxForHotKey(const HotKey& hotKey) {
  const auto& boxes = hotKeys();
  auto found = std::find_if(boxes.begin(), boxes.end(), [&hotKey](const auto& entry) {
    return entry.second.identifier == hotKey.identifier;
  });
  return found == boxes.end() ? nullptr : &found->second;
}

std::shared_ptr<HotKey> HotKeysController::hotKeyWithID(std::uint32_t id) {
  auto& boxes = hotKeysControllerState().hotKeys;
  auto found = boxes.find(id);
  if (found == boxes.end()) return nullptr;
  auto hotKey = found->second.hotKey.lock();
  if (!hotKey) boxes.erase(found);
  return hotKey;
}

void HotKeysController::installEventHandlerIfNeeded() {
  auto& state = hotKeysControllerState();
  // Runs after each accepted registration; the stored reference doubles as the mark that the
  // handler is installed.
  if (state.eventHandler) return;
  static constexpr EventTypeSpec eventTypes[] = {
      {kEventClassKeyboard, kEventHotKeyPressed},
      {kEventClassKeyboard, kEventHotKeyReleased},
  };
  // The 2 is the length of eventTypes and must change with it.
  InstallEventHandler(GetEventDispatcherTarget(), hotKeyEventHandler, 2, eventTypes, nullptr,
                      &state.eventHandler);
}

OSStatus HotKeysController::handleHotKeyEvent(EventRef event) {
  if (!event) return eventNotHandledErr;
  EventHotKeyID hotKeyID{};
  const OSStatus status = GetEventParameter(event, kEventParamDirectObject, typeEventHotKeyID,
                                            nullptr, sizeof(hotKeyID), nullptr, &hotKeyID);
  if (status != noErr) return status;
  // Ids are unique only within this signature, so it is checked before the id is looked up.
  if (hotKeyID.signature != signature) return eventNotHandledErr;
  // This shared_ptr keeps the HotKey alive while its handler runs, even if the handler drops the
  // last other owner.
  auto hotKey = hotKeyWithID(hotKeyID.id);
  if (!hotKey) return eventNotHandledErr;

  const UInt32 kind = GetEventKind(event);
  if (kind != kEventHotKeyPressed && kind != kEventHotKeyReleased) return eventNotHandledErr;
  // Pausing removes the box, so the look-up normally fails first; this covers a paused hotkey
  // passed directly to register_.
  if (hotKey->isPaused()) return eventNotHandledErr;
  // A copy: the handler may replace itself while it runs.
  const HotKey::Handler handler =
      kind == kEventHotKeyPressed ? hotKey->keyDownHandler : hotKey->keyUpHandler;
  if (!handler) return eventNotHandledErr;
  handler();
  return noErr;
}
