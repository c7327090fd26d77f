/*
 * Keeps the app's own hotkey registrations and implements the calls that add and remove them.
 * Registrations and event handlers sit in state attached to the current world's process, which the
 * event manager's delivery functions read too. The caller and the process list share each
 * registration object, so a change made through one handle shows in the other.
 */
#include "platform/carbon_events.h"

#include <algorithm>

#include "platform/model/seam_host.h"
#include "platform/sim/event_manager.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {

sim::EventManagerProcessState& processState() {
  return sim::World::current().process().state<sim::EventManagerProcessState>();
}

}  // namespace

model::EventHandlers& model::SeamHost::appEventHandlers() {
  return processState().eventHandlers;
}

OSStatus mac::RegisterEventHotKey(UInt32 inHotKeyCode, UInt32 inHotKeyModifiers,
                                  EventHotKeyID inHotKeyID, EventTargetRef, OptionBits,
                                  EventHotKeyRef* outRef) {
  if (!outRef) return paramErr;
  // Cleared first, so that a refused registration leaves the caller with an empty handle.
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
  // sendHotKeyPress keeps its own handle during a press and reads this flag afterwards to decide
  // whether to send the release.
  inHotKey->registered = false;
  hotKeys.erase(found);
  return noErr;
}
