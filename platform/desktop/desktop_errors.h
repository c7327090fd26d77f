#pragma once

#include "platform/desktop/services/desktop_identity.h"
#include "platform/desktop/services/result.h"

namespace desktop {

// Writes why a service of the desktop failed to standard error, as "desktop: REASON": the
// app's own lines keep standard output to themselves.
void reportDesktopError(const services::Error& error);

// Tells which desktop the host found, on standard error: "desktop: Xfce (XDG_CURRENT_DESKTOP
// XFCE)", or that it is none the host knows.
void reportDesktop(const services::DesktopIdentity& identity);

}  // namespace desktop
