#pragma once

#include <memory>

#include "platform/alert.h"
#include "platform/foundation/software_update_record.h"

namespace model {

// A check for updates the user asks for, on a host with no update to offer: counted in the
// record, it gives the window that tells the user the app is up to date, for the host to show.
std::shared_ptr<mac::NSAlert> checkForUpdatesByUser(SoftwareUpdateRecord& record);

}  // namespace model
