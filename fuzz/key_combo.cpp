// Key names and key combinations: the console's `key COMBO` and reserved shortcuts, a stored
// shortcut's key text with any modifier flags, and a key combination stored as a dictionary.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "hotkeys/key.h"
#include "hotkeys/key_combo.h"
#include "platform/sim/keyboard.h"

using namespace mac;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t flags = 0;
  const std::size_t flagBytes = std::min(size, sizeof flags);
  std::memcpy(&flags, data, flagBytes);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view name = text.substr(flagBytes);

  std::string error;
  sim::parseKeyStroke(text, error);
  if (auto key = keyFromName(text)) description(*key);
  KeyCombo stored(name, static_cast<NSEventModifierFlags>(flags));
  stored.description();
  if (auto combo =
          KeyCombo::fromDictionary({{"keyCode", Value(static_cast<std::int64_t>(flags))},
                                    {"modifiers", Value(static_cast<std::int64_t>(flags >> 7))}})) {
    combo->description();
    combo->modifiers();
  }
  return 0;
}
