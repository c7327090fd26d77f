/*
 * Turns key grabs on the desktop into Carbon hotkey events. Registering takes a fresh grab number
 * and files the hotkey under it; when the shortcut code reports that number pressed or released,
 * the hotkey is looked up and an event with its id goes to the installed handlers. One state
 * object, kept by the host, holds the grabs, hotkeys and handlers, and the functions that
 * register, unregister or install reach it through carbonEvents(). A handler reads the event with
 * GetEventKind and GetEventParameter while it is being called.
 */
#include "platform/carbon_events.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/desktop/host.h"
#include "platform/desktop/x11/global_shortcuts.h"

using namespace mac;

// A registration is a grab of the combination on the root window of the desktop's display.
struct mac::OpaqueEventHotKeyRef {
  x11::ShortcutId grab;
  EventHotKeyID hotKeyID;
  bool registered = true;
};

struct mac::OpaqueEventHandlerRef {
  EventHandlerUPP handler;
  std::vector<EventTypeSpec> types;
  void* userData;
};

struct mac::OpaqueEventTargetRef {};

struct mac::OpaqueEventRef {
  UInt32 eventKind;
  EventHotKeyID hotKeyID;
};

namespace {

struct CarbonEvents {
  OpaqueEventTargetRef dispatcherTarget;
  std::unique_ptr<x11::GlobalShortcuts> shortcuts;
  std::map<x11::ShortcutId, EventHotKeyRef> hotKeys;
  x11::ShortcutId lastGrab = 0;
  // Installed handlers stay as long as the process.
  std::vector<EventHandlerRef> handlers;
};

// Handlers run in the order they were installed, and the first that returns anything but
// eventNotHandledErr ends the delivery. The event lives on this stack frame, so a handler must not
// keep the EventRef. It carries a copy of the hotkey's id, which stays valid even if a handler
// unregisters that hotkey.
void deliver(CarbonEvents& events, x11::ShortcutId grab, bool pressed) {
  auto hotKey = events.hotKeys.find(grab);
  if (hotKey == events.hotKeys.end()) return;
  OpaqueEventRef event{pressed ? kEventHotKeyPressed : kEventHotKeyReleased,
                       hotKey->second->hotKeyID};
  auto handlers = events.handlers;  // a handler may install another
  for (const auto& handler : handlers) {
    bool wanted = std::any_of(handler->types.begin(), handler->types.end(), [&](auto& type) {
      return type.eventClass == kEventClassKeyboard && type.eventKind == event.eventKind;
    });
    if (wanted && handler->handler(nullptr, &event, handler->userData) != eventNotHandledErr)
      return;
  }
}

CarbonEvents& carbonEvents() {
  auto& host = desktop::Host::current();
  auto& events = host.state<CarbonEvents>();
  // The shortcuts are created on first use. Their callback keeps a reference to this state, so the
  // state must not move while they exist.
  if (!events.shortcuts)
    events.shortcuts = x11::createGlobalShortcuts(
        host.connection(),
        [&events](x11::ShortcutId grab, bool pressed) { deliver(events, grab, pressed); });
  return events;
}

}  // namespace

OSStatus mac::RegisterEventHotKey(UInt32 inHotKeyCode, UInt32 inHotKeyModifiers,
                                  EventHotKeyID inHotKeyID, EventTargetRef, OptionBits,
                                  EventHotKeyRef* outRef) {
  if (!outRef) return paramErr;
  outRef->reset();
  auto& events = carbonEvents();
  // The number is used up even when the grab fails, so a later registration never shares one with
  // an earlier attempt.
  x11::ShortcutId grab = ++events.lastGrab;
  switch (x11::grabShortcut(*events.shortcuts, grab, inHotKeyCode, inHotKeyModifiers)) {
    case x11::GrabStatus::Refused:
      return eventHotKeyExistsErr;  // another application holds it, or this one does
    case x11::GrabStatus::UnknownKey:
      return eventHotKeyInvalidErr;  // the desktop's keyboard has no such key
    case x11::GrabStatus::Grabbed:
      break;
  }
  auto hotKey = std::make_shared<OpaqueEventHotKeyRef>(OpaqueEventHotKeyRef{grab, inHotKeyID});
  // The map shares ownership with the caller, so dropping the caller's reference does not end the
  // registration; UnregisterEventHotKey does.
  events.hotKeys.emplace(grab, hotKey);
  *outRef = std::move(hotKey);
  return noErr;
}

OSStatus mac::UnregisterEventHotKey(const EventHotKeyRef& inHotKey) {
  if (!inHotKey) return paramErr;
  auto& events = carbonEvents();
  // A second call for the same hotkey stops here, so its grab is released only once.
  if (!inHotKey->registered || !events.hotKeys.erase(inHotKey->grab)) return eventHotKeyInvalidErr;
  x11::releaseShortcut(*events.shortcuts, inHotKey->grab);
  inHotKey->registered = false;
  return noErr;
}

EventTargetRef mac::GetEventDispatcherTarget() {
  return &carbonEvents().dispatcherTarget;
}

OSStatus mac::InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler,
                                  ItemCount inNumTypes, const EventTypeSpec* inList,
                                  void* inUserData, EventHandlerRef* outRef) {
  if (!inTarget || !inHandler || (inNumTypes > 0 && !inList)) return paramErr;
  // The type list is copied, so the caller's array may go after the call. The user data is kept as
  // a bare pointer and must stay valid as long as events can arrive.
  auto handler = std::make_shared<OpaqueEventHandlerRef>(OpaqueEventHandlerRef{
      inHandler, std::vector<EventTypeSpec>(inList, inList + inNumTypes), inUserData});
  carbonEvents().handlers.push_back(handler);
  if (outRef) *outRef = std::move(handler);
  return noErr;
}

OSStatus mac::GetEventParameter(EventRef inEvent, EventParamName inName,
                                EventParamType inDesiredType, EventParamType* outActualType,
                                ByteCount inBufferSize, ByteCount* outActualSize, void* outData) {
  if (!inEvent) return paramErr;
  // A hotkey event has one parameter: its hotkey id, as the direct object.
  if (inName != kEventParamDirectObject || inDesiredType != typeEventHotKeyID)
    return eventParameterNotFoundErr;
  // Type and size are written before the buffer is checked, so they are filled in even when a
  // missing or short buffer gives paramErr.
  if (outActualType) *outActualType = typeEventHotKeyID;
  if (outActualSize) *outActualSize = sizeof(EventHotKeyID);
  if (!outData || inBufferSize < sizeof(EventHotKeyID)) return paramErr;
  std::memcpy(outData, &inEvent->hotKeyID, sizeof(EventHotKeyID));
  return noErr;
}

UInt32 mac::GetEventKind(EventRef inEvent) {
  return inEvent ? inEvent->eventKind : 0;
}
