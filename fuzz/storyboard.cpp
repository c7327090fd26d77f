// The storyboard file of the bundle: any text. What is not a storyboard is an error, never a
// crash; a storyboard gives the scenes it names.

#include <cstdint>
#include <exception>
#include <string_view>

#include "platform/foundation/storyboard_description.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto description = model::parseStoryboardDescription(
        std::string_view(reinterpret_cast<const char*>(data), size));
    (void)description;
  } catch (const std::exception&) {
  }
  return 0;
}
