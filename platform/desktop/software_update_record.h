#pragma once

#include "platform/foundation/software_update_record.h"

namespace desktop {

// The app's update settings and checks since it started.
model::SoftwareUpdateRecord& softwareUpdateRecord();

}  // namespace desktop
