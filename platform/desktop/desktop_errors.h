#pragma once

#include "platform/desktop/services/result.h"

namespace desktop {

// Writes why a service of the desktop failed to standard error, as "desktop: REASON": the
// app's own lines keep standard output to themselves.
void reportDesktopError(const services::Error& error);

}  // namespace desktop
