/*
 * Looks up who owns the selection named for the connection's screen (_NET_WM_CM_S0 for screen 0),
 * afresh at each call.
 */
#include "platform/desktop/x11/compositor.h"

#include <X11/Xlib.h>

#include <string>

namespace x11 {

bool compositorRunning(Connection& connection) {
  const std::string selection = "_NET_WM_CM_S" + std::to_string(connection.screen);
  return XGetSelectionOwner(connection.display, atom(connection, selection)) != None;
}

}  // namespace x11
