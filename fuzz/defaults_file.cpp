// The user-defaults file: any bytes, as the XML or the binary form of a property list. What
// reads as a dictionary must read back the same once written.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/property_list.h"

using namespace mac;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto dictionary = model::dictionaryFromPropertyList(bytes);
  if (!dictionary) return 0;
  const std::string xml = model::propertyListXmlFromDictionary(*dictionary);
  const auto again = model::dictionaryFromPropertyList(xml);
  // Reals compare by their printed form: not a number is never equal to itself.
  if (!again || Value(*again).description() != Value(*dictionary).description()) std::abort();
  return 0;
}
