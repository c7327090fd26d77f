#pragma once

#include "platform/desktop/x11/connection.h"

namespace desktop {

// Tells the host's journal, as they happen, of the other regular applications that launch,
// quit, hide and show again: the running applications are looked at again, once the events
// at hand are dispatched, each time the window manager's client list or one of its windows
// changed. It starts from the applications running now, and looks only while the journal has
// someone to tell.
void watchOtherApplications(x11::Connection& connection);

}  // namespace desktop
