/*
 * Turns X events on the root window into two callbacks, one for a changed set of monitors and one
 * for a changed workspace. watchDesktop selects the events, stores the present state in the
 * DesktopWatch and then registers the listener. For a relevant event, handleRootEvent reads the
 * state afresh and compares it with the stored one, so a callback hears only of real differences.
 */
#include "platform/desktop/x11/desktop_watch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include "platform/desktop/x11/window_properties.h"

namespace x11 {

// Compares position by position, so the same monitors in another order count as a change.
static bool sameMonitors(const std::vector<Monitor>& a, const std::vector<Monitor>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].frame != b[i].frame) return false;
  return true;
}

std::optional<long> currentWorkspace(Connection& connection) {
  auto values = cardinalProperty(connection, connection.root, "_NET_CURRENT_DESKTOP");
  if (values.empty()) return std::nullopt;
  return static_cast<long>(values[0]);
}

static void handleRootEvent(DesktopWatch& watch, const XEvent& event) {
  Connection& connection = watch.connection;
  int randr = connection.randrEventBase;
  // Outputs and CRTCs changing come as RandR events; a monitor the server is told of (and a
  // new screen size) as a reconfiguration of the root window.
  bool randrEvent =
      randr >= 0 && (event.type == randr + RRScreenChangeNotify || event.type == randr + RRNotify);
  // The root's children's changes come too, for those listening to them: not the monitors'.
  const bool rootChanged =
      event.type == ConfigureNotify && event.xconfigure.window == connection.root;
  if (randrEvent || rootChanged) {
    // Xlib caches the screen's size and refreshes it only when handed this event.
    if (randr >= 0 && event.type == randr + RRScreenChangeNotify)
      XRRUpdateConfiguration(const_cast<XEvent*>(&event));
    auto now = monitors(connection);
    if (sameMonitors(now, watch.lastMonitors)) return;
    // Stored before the callback runs. One change can bring several events: the first is reported,
    // the rest find nothing new.
    watch.lastMonitors = now;
    if (watch.monitorsChanged) watch.monitorsChanged(now);
  } else if (event.type == PropertyNotify &&
             event.xproperty.atom == atom(connection, "_NET_CURRENT_DESKTOP")) {
    auto now = currentWorkspace(connection);
    // A property that has vanished keeps the last workspace, so its return with the same value is
    // not reported.
    if (!now || now == watch.lastWorkspace) return;
    watch.lastWorkspace = now;
    if (watch.workspaceChanged) watch.workspaceChanged(*now);
  }
}

std::unique_ptr<DesktopWatch> watchDesktop(
    Connection& connection, std::function<void(const std::vector<Monitor>&)> monitorsChanged,
    std::function<void(long workspace)> workspaceChanged) {
  auto watch = std::make_unique<DesktopWatch>(connection);
  watch->monitorsChanged = std::move(monitorsChanged);
  watch->workspaceChanged = std::move(workspaceChanged);
  selectRootEvents(connection, PropertyChangeMask | StructureNotifyMask);
  if (connection.randrEventBase >= 0)
    XRRSelectInput(connection.display, connection.root,
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  // Read after selecting events, so a change in between still arrives as an event.
  watch->lastMonitors = monitors(connection);
  watch->lastWorkspace = currentWorkspace(connection);
  // The watch lives on the heap, so this pointer holds when the unique_ptr moves; the destructor
  // removes the listener.
  DesktopWatch* target = watch.get();
  watch->listener = addListener(connection, connection.root,
                                [target](const XEvent& event) { handleRootEvent(*target, event); });
  return watch;
}

DesktopWatch::~DesktopWatch() {
  removeListener(connection, listener);
}

}  // namespace x11
