// What KDE Plasma's shell prints for the wallpaper-reading script: any text, from whatever
// program owns the shell's name on the session bus. A reading that succeeds has one desktop
// for each line that is not empty.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/desktop/services/plasma_desktops.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string printed(reinterpret_cast<const char*>(data), size);
  const auto desktops = desktop::services::parsePlasmaDesktops(printed);
  if (!desktops.ok()) return 0;
  std::size_t lines = 0;
  std::istringstream stream(printed);
  for (std::string line; std::getline(stream, line);) lines += !line.empty();
  if (desktops.value().size() != lines) std::abort();
  return 0;
}
