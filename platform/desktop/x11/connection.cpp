#include "platform/desktop/x11/connection.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>

#include "platform/desktop/x11/client_cache.h"
#include "platform/desktop/x11/display_scale.h"
#include "platform/desktop/x11/error_trap.h"

namespace x11 {

Connection::~Connection() {
  if (display) XCloseDisplay(display);
}

std::unique_ptr<Connection> openConnection(const char* name) {
  installErrorHandler();
  ::Display* display = XOpenDisplay(name);
  if (!display) return nullptr;
  auto connection = std::make_unique<Connection>();
  connection->display = display;
  connection->screen = DefaultScreen(display);
  connection->root = RootWindow(display, connection->screen);
  int errorBase = 0;
  int eventBase = 0;
  if (XRRQueryExtension(display, &eventBase, &errorBase)) connection->randrEventBase = eventBase;
  int major = 0;
  int minor = 0;
  connection->hasXTest = XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
  // A held key then repeats its press only, so a shortcut's release comes when the key goes up.
  XkbSetDetectableAutoRepeat(display, True, nullptr);
  connection->scale = scaleFrom(scaleSettings(*connection));
  return connection;
}

int connectionFileDescriptor(const Connection& connection) {
  return ConnectionNumber(connection.display);
}

AtomId atom(Connection& connection, const std::string& name) {
  auto found = connection.atoms.find(name);
  if (found != connection.atoms.end()) return found->second;
  ::Atom value = XInternAtom(connection.display, name.c_str(), False);
  connection.atoms.emplace(name, value);
  return value;
}

ListenerId addListener(Connection& connection, WindowId window, Listener listener) {
  ListenerId id = ++connection.lastListenerId;
  connection.listeners.emplace(id, std::make_pair(window, std::move(listener)));
  return id;
}

void removeListener(Connection& connection, ListenerId id) {
  connection.listeners.erase(id);
}

void selectRootEvents(Connection& connection, long mask) {
  connection.rootEventMask |= mask;
  XSelectInput(connection.display, connection.root, connection.rootEventMask);
}

static bool dispatch(Connection& connection, const XEvent& event) {
  // A new keyboard map concerns the whole display: Xlib's copy is refreshed, and the root
  // window's listeners hear of it.
  ::Window window = event.xany.window;
  if (event.type == MappingNotify) {
    XMappingEvent mapping = event.xmapping;
    XRefreshKeyboardMapping(&mapping);
    window = connection.root;
  }
  if (connection.clientCache) connection.clientCache->noteDispatchedEvent(event);
  if ((event.type == KeyPress || event.type == KeyRelease) && connection.keyFilter &&
      connection.keyFilter(event))
    return true;
  // A listener may add or remove listeners, so collect first and re-check each before calling.
  std::vector<ListenerId> targets;
  for (const auto& [id, entry] : connection.listeners)
    if (entry.first == window) targets.push_back(id);
  for (ListenerId id : targets) {
    auto found = connection.listeners.find(id);
    if (found == connection.listeners.end()) continue;
    Listener listener = found->second.second;  // may remove itself while running
    listener(event);
  }
  return !targets.empty();
}

bool dispatchPendingEvents(Connection& connection) {
  bool heard = false;
  while (XPending(connection.display) > 0) {
    XEvent event;
    XNextEvent(connection.display, &event);
    heard = dispatch(connection, event) || heard;
  }
  // What they changed of the window manager's clients, told once for all of them.
  if (connection.clientCache) connection.clientCache->tellChanges();
  return heard;
}

void sync(Connection& connection) {
  XSync(connection.display, False);
}

}  // namespace x11
