#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/class_registry.h"

namespace sim {

// The platform's own classes that an interface archive can name (NSView, NSTextField, ...).
std::vector<std::pair<std::string, mac::ArchiveConstructor>> platformArchivedClasses();

}  // namespace sim
