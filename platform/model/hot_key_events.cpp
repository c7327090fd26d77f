/*
 * Wraps a hotkey press or release in an event for dispatchEvent, and lists registered hotkeys as
 * JSON in a stable order.
 */
#include "platform/model/hot_key_events.h"

#include <algorithm>
#include <utility>

mac::OSStatus model::dispatchHotKeyEvent(EventHandlers& handlers,
                                         std::optional<mac::EventHotKeyID> hotKeyID,
                                         mac::UInt32 kind) {
  mac::OpaqueEventRef event{mac::kEventClassKeyboard, kind, hotKeyID};
  return dispatchEvent(handlers, event);
}

std::vector<model::RegisteredHotKey> model::inIdOrder(std::vector<RegisteredHotKey> hotKeys) {
  std::sort(hotKeys.begin(), hotKeys.end(), [](const auto& left, const auto& right) {
    // The signature decides only between equal ids: id 1 with signature 9 comes before id 2 with
    // signature 3.
    return std::pair(left.hotKeyID.id, left.hotKeyID.signature) <
           std::pair(right.hotKeyID.id, right.hotKeyID.signature);
  });
  return hotKeys;
}

nlohmann::json model::hotKeysState(std::vector<RegisteredHotKey> hotKeys) {
  // Made an array up front so that no hotkeys gives [] and not null.
  nlohmann::json state = nlohmann::json::array();
  for (const RegisteredHotKey& hotKey : inIdOrder(std::move(hotKeys)))
    state.push_back(hotKeyJson(hotKey.hotKeyID, hotKey.keyCode, hotKey.modifiers));
  return state;
}
