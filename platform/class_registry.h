#pragma once

#include <functional>
#include <string>

#include "platform/ns_object.h"

namespace mac {

class NSCoder;

// The classes an interface archive can name, as the runtime's class look-up does.
// The constructor is the class's initWithCoder:; it gives nullptr when decoding fails.
using ArchiveConstructor = std::function<Id(NSCoder& coder)>;

void registerArchivedClass(const std::string& className, ArchiveConstructor constructor);

}  // namespace mac
