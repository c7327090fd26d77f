// The storyboard file of the bundle: any text. What is not a storyboard is an error, never a
// crash; a storyboard gives the scenes it names.

#include <cstdint>
#include <exception>
#include <string_view>

#include "platform/model/storyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto storyboard =
        model::parseStoryboard(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
  }
  return 0;
}
