// Other clients' window properties: any bytes as what XGetWindowProperty hands over (the first
// byte picks the type and the format, the rest are the items), read as the EWMH lists, the
// texts, WM_CLASS, WM_STATE and the tray's visual are.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/desktop/x11/property_values.h"

namespace {

constexpr x11::AtomId kCardinal = 6, kWindow = 33, kString = 31, kUtf8String = 300;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const x11::AtomId types[] = {kCardinal, kWindow, kString, kUtf8String};
  const int formats[] = {8, 16, 32, 0};
  x11::PropertyData property;
  property.type = types[data[0] & 3];
  property.format = formats[(data[0] >> 2) & 3];
  ++data;
  --size;
  // As Xlib lays the items out: bytes for 8 bits, shorts for 16, longs for 32.
  const std::size_t itemSize = property.format == 32   ? sizeof(long)
                               : property.format == 16 ? sizeof(short)
                                                       : 1;
  property.count = size / itemSize;
  std::vector<unsigned char> items(data, data + property.count * itemSize);
  property.data = items.empty() ? nullptr : items.data();

  for (x11::AtomId type : types) {
    for (unsigned long item : x11::longItemsOf(property, type)) {
      if (item > 0xFFFFFFFFul) std::abort();
    }
  }
  if (auto text = x11::textOf(property, kString, kUtf8String)) {
    if (text->size() != property.count) std::abort();
    const x11::WindowClass windowClass = x11::windowClassOf(*text);
    if (windowClass.instanceName.find('\0') != std::string::npos ||
        windowClass.className.find('\0') != std::string::npos ||
        std::strncmp(text->c_str(), windowClass.instanceName.c_str(),
                     windowClass.instanceName.size()) != 0)
      std::abort();
  }
  return 0;
}
