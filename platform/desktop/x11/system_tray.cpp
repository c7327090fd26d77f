#include "platform/desktop/x11/system_tray.h"

#include <X11/Xlib.h>

#include <string>

namespace x11 {

namespace {

constexpr long kRequestDock = 0;  // SYSTEM_TRAY_REQUEST_DOCK
constexpr long kXEmbedVersion = 0;
constexpr long kXEmbedMapped = 1;  // XEMBED_MAPPED

AtomId traySelection(Connection& connection) {
  return atom(connection, "_NET_SYSTEM_TRAY_S" + std::to_string(connection.screen));
}

}  // namespace

WindowId systemTrayOwner(Connection& connection) {
  return XGetSelectionOwner(connection.display, traySelection(connection));
}

void requestDock(Connection& connection, WindowId tray, WindowId icon) {
  const long info[2] = {kXEmbedVersion, kXEmbedMapped};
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
  XSendEvent(connection.display, tray, False, NoEventMask, &event);
}

bool isTrayAnnouncement(Connection& connection, const Event& event) {
  return event.type == ClientMessage && event.xclient.message_type == atom(connection, "MANAGER") &&
         static_cast<AtomId>(event.xclient.data.l[1]) == traySelection(connection);
}

}  // namespace x11
