#pragma once

#include <functional>

namespace mac {

// The app's process. What the app keeps for its whole run (its process-wide globals) is
// released through here when the process ends, while the rest of the system goes on.
void atProcessExit(std::function<void()> teardown);

}  // namespace mac
