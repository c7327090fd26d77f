/*
 * Carries hot key registrations over to key grabs on the display, and the grabs' events back to
 * the app's event handlers. Registering takes a new grab number, asks for the grab and files the
 * hot key under that number; a press or release later arrives with the number, which finds the hot
 * key's ID to dispatch. The grabs, the table and the handlers live together in the current host's
 * state, made on first use.
 */
#include "platform/carbon_events.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/model/seam_host.h"
#include "platform/desktop/x11/global_shortcuts.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/registered_hot_keys.h"
#include "platform/model/carbon_events.h"
#include "platform/model/hot_key_events.h"

using namespace mac;

// A registration is a grab of the combination on the root window of the desktop's display.
struct mac::OpaqueEventHotKeyRef {
  x11::ShortcutId grab;
  EventHotKeyID hotKeyID;
  UInt32 keyCode;
  UInt32 modifiers;
  bool registered = true;
};

namespace {

struct CarbonEvents {
  std::unique_ptr<x11::GlobalShortcuts> shortcuts;
  std::map<x11::ShortcutId, EventHotKeyRef> hotKeys;
  x11::ShortcutId lastGrab = 0;
  model::EventHandlers eventHandlers;
};

void deliver(CarbonEvents& events, x11::ShortcutId grab, bool pressed) {
  auto hotKey = events.hotKeys.find(grab);
  // A grab number no longer in the table belongs to a hot key already unregistered, so its event
  // is dropped.
  if (hotKey == events.hotKeys.end()) return;
  model::dispatchHotKeyEvent(events.eventHandlers, hotKey->second->hotKeyID,
                             pressed ? kEventHotKeyPressed : kEventHotKeyReleased);
}

CarbonEvents& carbonEvents() {
  auto& host = desktop::Host::current();
  auto& events = host.state<CarbonEvents>();
  // The callback keeps a reference to this state, so the state must stay at the same address as
  // long as the shortcuts exist.
  if (!events.shortcuts)
    events.shortcuts = x11::createGlobalShortcuts(
        x11::Host::current().connection(),
        [&events](x11::ShortcutId grab, bool pressed) { deliver(events, grab, pressed); });
  return events;
}

}  // namespace

nlohmann::json desktop::registeredHotKeysState() {
  std::vector<model::RegisteredHotKey> registered;
  for (const auto& [grab, hotKey] : carbonEvents().hotKeys)
    registered.push_back({hotKey->hotKeyID, hotKey->keyCode, hotKey->modifiers});
  return model::hotKeysState(std::move(registered));
}

model::EventHandlers& model::SeamHost::appEventHandlers() {
  return carbonEvents().eventHandlers;
}

OSStatus mac::RegisterEventHotKey(UInt32 inHotKeyCode, UInt32 inHotKeyModifiers,
                                  EventHotKeyID inHotKeyID, EventTargetRef, OptionBits,
                                  EventHotKeyRef* outRef) {
  if (!outRef) return paramErr;
  outRef->reset();
  auto& events = carbonEvents();
  // The number is used up even when the grab fails, so no two registrations share one.
  x11::ShortcutId grab = ++events.lastGrab;
  switch (x11::grabShortcut(*events.shortcuts, grab, inHotKeyCode, inHotKeyModifiers)) {
    case x11::GrabStatus::Refused:
      return eventHotKeyExistsErr;  // another application holds it, or this one does
    case x11::GrabStatus::UnknownKey:
      return eventHotKeyInvalidErr;  // the desktop's keyboard has no such key
    case x11::GrabStatus::Grabbed:
      break;
  }
  auto hotKey = std::make_shared<OpaqueEventHotKeyRef>(
      OpaqueEventHotKeyRef{grab, inHotKeyID, inHotKeyCode, inHotKeyModifiers});
  // The table shares ownership, so the hot key stays registered even if the caller drops its
  // reference.
  events.hotKeys.emplace(grab, hotKey);
  *outRef = std::move(hotKey);
  return noErr;
}

OSStatus mac::UnregisterEventHotKey(const EventHotKeyRef& inHotKey) {
  if (!inHotKey) return paramErr;
  auto& events = carbonEvents();
  // The erase is part of the test: a second call with the same reference gets the error and does
  // not release the grab again.
  if (!inHotKey->registered || !events.hotKeys.erase(inHotKey->grab)) return eventHotKeyInvalidErr;
  x11::releaseShortcut(*events.shortcuts, inHotKey->grab);
  inHotKey->registered = false;
  return noErr;
}
