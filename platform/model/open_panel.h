#pragma once

#include <optional>

#include "platform/open_panel.h"

namespace model {

// Defined by the host: shows the panel and returns once the user has answered, with what they
// chose; nothing when they cancelled.
std::optional<mac::NSURL> runOpenPanel(mac::NSOpenPanel& panel);

}  // namespace model
