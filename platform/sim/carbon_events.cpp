#include "platform/carbon_events.h"

#include <algorithm>
#include <cstring>

#include "platform/sim/event_manager.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {

sim::EventManagerProcessState& processState() {
  return sim::World::current().process().state<sim::EventManagerProcessState>();
}

}  // namespace

OSStatus mac::RegisterEventHotKey(UInt32 inHotKeyCode, UInt32 inHotKeyModifiers,
                                  EventHotKeyID inHotKeyID, EventTargetRef, OptionBits,
                                  EventHotKeyRef* outRef) {
  if (!outRef) return paramErr;
  outRef->reset();
  auto& world = sim::World::current();
  auto& hotKeys = processState().hotKeys;
  const bool registeredAlready =
      std::any_of(hotKeys.begin(), hotKeys.end(), [&](const EventHotKeyRef& hotKey) {
        return hotKey->keyCode == inHotKeyCode && hotKey->modifiers == inHotKeyModifiers;
      });
  if (registeredAlready || world.eventManager().heldByAnotherApp(inHotKeyCode, inHotKeyModifiers)) {
    return eventHotKeyExistsErr;
  }
  auto hotKey = std::make_shared<OpaqueEventHotKeyRef>(
      OpaqueEventHotKeyRef{inHotKeyCode, inHotKeyModifiers, inHotKeyID});
  hotKeys.push_back(hotKey);
  *outRef = std::move(hotKey);
  return noErr;
}

OSStatus mac::UnregisterEventHotKey(const EventHotKeyRef& inHotKey) {
  if (!inHotKey) return paramErr;
  auto& hotKeys = processState().hotKeys;
  auto found = std::find(hotKeys.begin(), hotKeys.end(), inHotKey);
  if (found == hotKeys.end()) return eventHotKeyInvalidErr;
  inHotKey->registered = false;
  hotKeys.erase(found);
  return noErr;
}

EventTargetRef mac::GetEventDispatcherTarget() {
  return &processState().dispatcherTarget;
}

OSStatus mac::InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler,
                                  ItemCount inNumTypes, const EventTypeSpec* inList,
                                  void* inUserData, EventHandlerRef* outRef) {
  if (!inTarget || !inHandler || (inNumTypes > 0 && !inList)) return paramErr;
  auto handler = std::make_shared<OpaqueEventHandlerRef>(OpaqueEventHandlerRef{
      inHandler, std::vector<EventTypeSpec>(inList, inList + inNumTypes), inUserData});
  processState().handlers.push_back(handler);
  if (outRef) *outRef = std::move(handler);
  return noErr;
}

OSStatus mac::GetEventParameter(EventRef inEvent, EventParamName inName,
                                EventParamType inDesiredType, EventParamType* outActualType,
                                ByteCount inBufferSize, ByteCount* outActualSize, void* outData) {
  if (!inEvent) return paramErr;
  // A hotkey event has one parameter: its hotkey id, as the direct object.
  if (inName != kEventParamDirectObject || inDesiredType != typeEventHotKeyID ||
      !inEvent->hotKeyID) {
    return eventParameterNotFoundErr;
  }
  if (outActualType) *outActualType = typeEventHotKeyID;
  if (outActualSize) *outActualSize = sizeof(EventHotKeyID);
  if (!outData || inBufferSize < sizeof(EventHotKeyID)) return paramErr;
  std::memcpy(outData, &*inEvent->hotKeyID, sizeof(EventHotKeyID));
  return noErr;
}

UInt32 mac::GetEventKind(EventRef inEvent) {
  return inEvent ? inEvent->eventKind : 0;
}
