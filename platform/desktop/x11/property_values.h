#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/x11/x11_types.h"

// The values in other clients' window properties, as XGetWindowProperty hands them over:
// whatever those clients put there, read without trusting its type, format or contents.

namespace x11 {

struct PropertyData {
  AtomId type = 0;  // the type the property has
  int format = 0;   // 8, 16 or 32 bits an item (32-bit items come in longs)
  unsigned long count = 0;
  const unsigned char* data = nullptr;  // COUNT items, or null
};

// The 32-bit items of a property of TYPE; none when it is of another type or format.
std::vector<unsigned long> longItemsOf(const PropertyData& property, AtomId type);
// The text of a property of one of the text types; none for another type or format.
std::optional<std::string> textOf(const PropertyData& property, AtomId stringType,
                                  AtomId utf8StringType);

// WM_CLASS: the instance name and the class name, each ended by a NUL ("xterm\0XTerm\0").
struct WindowClass {
  std::string instanceName;
  std::string className;
};
WindowClass windowClassOf(const std::string& wmClass);

}  // namespace x11
