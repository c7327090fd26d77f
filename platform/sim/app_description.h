#pragma once

#include <optional>
#include <string>

#include "platform/running_application.h"

namespace sim {

// One running application as a world describes it (an entry of its "apps").
struct AppDescription {
  std::optional<std::string> name;  // nothing: an app without a localized name
  mac::NSApplicationActivationPolicy policy = mac::NSApplicationActivationPolicy::Regular;
  bool hidden = false;
};

}  // namespace sim
