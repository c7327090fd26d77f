#pragma once

#include <cstddef>
#include <memory>

#include "platform/cg_image.h"

namespace mac {

// A bitmap of the hosts that share the model: its pixel size, and what the host keeps of its
// pixels.
struct CGImage {
  std::size_t width = 0;
  std::size_t height = 0;
  struct Host;  // the host's
  std::shared_ptr<Host> host;
};

}  // namespace mac
