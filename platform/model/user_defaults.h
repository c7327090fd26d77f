#pragma once

#include "platform/foundation/defaults_store.h"

namespace model {

// Defined by the host: the store of the app's domain that NSUserDefaults reads and writes
// (where its file is, and how long it lives, are the host's).
DefaultsStore& appDefaultsStore();

}  // namespace model
