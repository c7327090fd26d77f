#pragma once

#include "platform/desktop/x11/connection.h"

namespace x11 {

// Whether a compositing manager runs on the connection's screen: one owns the selection
// _NET_WM_CM_S<screen>. Where one does, a window in a visual with alpha is blended with what is
// under it; without one its transparent pixels would show black.
bool compositorRunning(Connection& connection);

}  // namespace x11
