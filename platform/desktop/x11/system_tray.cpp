/*
 * Speaks an icon's side of the system-tray protocol: it finds the tray as the owner of a
 * selection, reads the visual the tray prefers, sends the dock request and recognises a new tray's
 * announcement. Finding and recognising both rest on the same selection atom, which is named after
 * the connection's screen.
 */
#include "platform/desktop/x11/system_tray.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "platform/desktop/x11/error_trap.h"
#include "platform/desktop/x11/property_values.h"

namespace x11 {

namespace {

constexpr long kRequestDock = 0;  // SYSTEM_TRAY_REQUEST_DOCK
constexpr long kXEmbedVersion = 0;
constexpr long kXEmbedMapped = 1;  // XEMBED_MAPPED

// On screen 0 this is _NET_SYSTEM_TRAY_S0.
AtomId traySelection(Connection& connection) {
  return atom(connection, "_NET_SYSTEM_TRAY_S" + std::to_string(connection.screen));
}

}  // namespace

WindowId systemTrayOwner(Connection& connection) {
  return XGetSelectionOwner(connection.display, traySelection(connection));
}

unsigned long trayVisual(Connection& connection, WindowId tray) {
  ErrorTrap trap(connection.display);  // the tray may be gone already
  ::Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  unsigned long visual = 0;
  if (XGetWindowProperty(connection.display, tray, atom(connection, "_NET_SYSTEM_TRAY_VISUAL"), 0,
                         1, False, XA_VISUALID, &type, &format, &count, &after, &data) == Success) {
    const auto items = longItemsOf({type, format, count, data}, XA_VISUALID);
    // Unless the property holds exactly one visual, the result stays 0, the same as for a tray
    // that names none.
    if (items.size() == 1) visual = items[0];
  }
  if (data) XFree(data);
  // The screen's own visual needs nothing of the icon's.
  if (visual == XVisualIDFromVisual(DefaultVisual(connection.display, connection.screen))) return 0;
  return visual;
}

void requestDock(Connection& connection, WindowId tray, WindowId icon) {
  // Xlib takes property data of format 32 as an array of long, even where a long has 64 bits.
  const long info[2] = {kXEmbedVersion, kXEmbedMapped};
  // Set before the request is sent, so that the tray can already read it when the request arrives.
  XChangeProperty(connection.display, icon, atom(connection, "_XEMBED_INFO"),
                  atom(connection, "_XEMBED_INFO"), 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(info), 2);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = tray;
  event.xclient.message_type = atom(connection, "_NET_SYSTEM_TRAY_OPCODE");
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = kRequestDock;
  event.xclient.data.l[2] = static_cast<long>(icon);
  // With an empty event mask the server delivers the event to the client that created the tray's
  // window.
  XSendEvent(connection.display, tray, False, NoEventMask, &event);
}

bool isTrayAnnouncement(Connection& connection, const Event& event) {
  // Managers of other selections announce themselves with MANAGER too; the selection atom in the
  // second item tells them apart.
  return event.type == ClientMessage && event.xclient.message_type == atom(connection, "MANAGER") &&
         static_cast<AtomId>(event.xclient.data.l[1]) == traySelection(connection);
}

}  // namespace x11
