#pragma once

#include "platform/desktop/services/result.h"

// The desktop's Do Not Disturb: GNOME holds back notification banners while it is on.

namespace desktop::services {

Result<bool> isDoNotDisturbOn();
Status setDoNotDisturb(bool on);

}  // namespace desktop::services
