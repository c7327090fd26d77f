/*
 * Keeps the app's Carbon event handlers in the host's list and routes events to them.
 * InstallEventHandler appends to the list, and dispatchEvent walks it from the newest end,
 * offering the event to handlers installed for its class and kind. Such a handler can read the
 * hotkey id back from the event with GetEventParameter.
 */
#include "platform/model/carbon_events.h"
#include "platform/model/host_contract.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace model {
namespace {

// Class and kind must match in the same entry; a handler with an empty type list takes no event.
bool handles(const mac::OpaqueEventHandlerRef& handler, const mac::OpaqueEventRef& event) {
  return std::any_of(handler.eventTypes.begin(), handler.eventTypes.end(),
                     [&event](const mac::EventTypeSpec& type) {
                       return type.eventClass == event.eventClass &&
                              type.eventKind == event.eventKind;
                     });
}

std::string fourCharText(mac::OSType code) {
  std::string text;
  // The high byte comes first, so 0x41424344 gives "ABCD".
  for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>((code >> shift) & 0xFF);
  return text;
}

}  // namespace

nlohmann::json hotKeyJson(const mac::EventHotKeyID& hotKeyID, mac::UInt32 keyCode,
                          mac::UInt32 modifiers) {
  return {{"signature", fourCharText(hotKeyID.signature)},
          {"id", hotKeyID.id},
          {"keyCode", keyCode},
          {"modifiers", modifiers}};
}

mac::OSStatus dispatchEvent(EventHandlers& handlers, mac::OpaqueEventRef& event) {
  // A handler may install another while it runs: walk a copy.
  const std::vector<mac::EventHandlerRef> installed = handlers.handlers;
  for (auto handler = installed.rbegin(); handler != installed.rend(); ++handler) {
    if (!handles(**handler, event)) continue;
    const mac::OSStatus status = (*handler)->handler(nullptr, &event, (*handler)->userData);
    // Any other status, an error included, ends the walk and is the result.
    if (status != mac::eventNotHandledErr) return status;
  }
  return mac::eventNotHandledErr;
}

}  // namespace model

namespace mac {

EventTargetRef GetEventDispatcherTarget() {
  return &model::hostContract().appEventHandlers().dispatcherTarget;
}

OSStatus InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler,
                             ItemCount inNumTypes, const EventTypeSpec* inList, void* inUserData,
                             EventHandlerRef* outRef) {
  // A null list passes only with a count of zero, where the range copied below is empty.
  if (!inTarget || !inHandler || (inNumTypes > 0 && !inList)) return paramErr;
  auto handler = std::make_shared<OpaqueEventHandlerRef>(OpaqueEventHandlerRef{
      inHandler, std::vector<EventTypeSpec>(inList, inList + inNumTypes), inUserData});
  model::hostContract().appEventHandlers().handlers.push_back(handler);
  // The list already has its own reference, so the handler stays installed whatever the caller
  // does with this one.
  if (outRef) *outRef = std::move(handler);
  return noErr;
}

OSStatus GetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inDesiredType,
                           EventParamType* outActualType, ByteCount inBufferSize,
                           ByteCount* outActualSize, void* outData) {
  if (!inEvent) return paramErr;
  // A hotkey event has one parameter: its hotkey id, as the direct object.
  if (inName != kEventParamDirectObject || inDesiredType != typeEventHotKeyID ||
      !inEvent->hotKeyID) {
    return eventParameterNotFoundErr;
  }
  if (outActualType) *outActualType = typeEventHotKeyID;
  if (outActualSize) *outActualSize = sizeof(EventHotKeyID);
  // Type and size are written before this check, so a caller that passes no buffer still learns
  // the size it needs, although the status is paramErr.
  if (!outData || inBufferSize < sizeof(EventHotKeyID)) return paramErr;
  std::memcpy(outData, &*inEvent->hotKeyID, sizeof(EventHotKeyID));
  return noErr;
}

UInt32 GetEventKind(EventRef inEvent) {
  return inEvent ? inEvent->eventKind : 0;
}

}  // namespace mac
