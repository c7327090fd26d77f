/*
 * Turns raw property data into typed values. Both readers check type, format and null before
 * touching the bytes, and a mismatch yields an empty list or nullopt.
 */
#include "platform/desktop/x11/property_values.h"

namespace x11 {

std::vector<unsigned long> longItemsOf(const PropertyData& property, AtomId type) {
  std::vector<unsigned long> items;
  if (property.type != type || property.format != 32 || !property.data) return items;
  // Xlib hands 32-bit items over in longs, sign-extended.
  const auto* values = reinterpret_cast<const unsigned long*>(property.data);
  items.reserve(property.count);
  // The mask drops the copied sign bits: 0xFFFFFFFF80000000 becomes 0x80000000 where longs have 64
  // bits.
  for (unsigned long i = 0; i < property.count; ++i) items.push_back(values[i] & 0xFFFFFFFFul);
  return items;
}

std::optional<std::string> textOf(const PropertyData& property, AtomId stringType,
                                  AtomId utf8StringType) {
  if (property.format != 8 || !property.data ||
      (property.type != stringType && property.type != utf8StringType))
    return std::nullopt;
  return std::string(reinterpret_cast<const char*>(property.data), property.count);
}

WindowClass windowClassOf(const std::string& wmClass) {
  WindowClass windowClass;
  // For "xterm\0XTerm\0" the split is at 5, and the class loses its closing NUL below. Without any
  // NUL the whole text is the instance name.
  const auto split = wmClass.find('\0');
  windowClass.instanceName = wmClass.substr(0, split);
  if (split != std::string::npos) {
    windowClass.className = wmClass.substr(split + 1);
    const auto end = windowClass.className.find('\0');
    if (end != std::string::npos) windowClass.className.erase(end);
  }
  return windowClass;
}

}  // namespace x11
