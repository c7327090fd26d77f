#pragma once

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/x11_types.h"

namespace x11 {

// The freedesktop system-tray protocol: a tray owns the selection _NET_SYSTEM_TRAY_S<screen>,
// and an icon is a window that asks the owner to dock it, which the tray then embeds (XEMBED).

// The window of the tray on the connection's screen, 0 when there is none.
WindowId systemTrayOwner(Connection& connection);

// The visual TRAY wants its icons in (_NET_SYSTEM_TRAY_VISUAL), 0 when it names none.
unsigned long trayVisual(Connection& connection, WindowId tray);

// Asks TRAY to embed ICON: first says that the icon wants to be mapped once embedded.
void requestDock(Connection& connection, WindowId tray, WindowId icon);

// True when EVENT is the announcement (on the root window) that a tray has started.
bool isTrayAnnouncement(Connection& connection, const Event& event);

}  // namespace x11
