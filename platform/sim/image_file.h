#pragma once

#include <memory>
#include <string>

#include "platform/error.h"

namespace sim {

// Why the file on disk cannot be shown as a picture (missing, unreadable, not an image of a
// known kind), or nullptr when it can.
std::shared_ptr<mac::NSError> imageFileError(const std::string& path);

}  // namespace sim
