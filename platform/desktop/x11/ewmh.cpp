/*
 * Reads what the window manager and the clients publish as X properties, and sends requests about
 * single windows. clientList answers from the connection's client cache; the other queries here
 * keep no results between calls. desktopFrame builds on desktopWindow and falls back on the client
 * list when the desktop window sits inside a frame. The windows belong to other processes and can
 * vanish between two requests, so desktopWindow, desktopFrame and isMinimised hold an ErrorTrap
 * while they look.
 */
#include "platform/desktop/x11/ewmh.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/desktop/x11/client_cache.h"
#include "platform/desktop/x11/error_trap.h"
#include "platform/desktop/x11/window_properties.h"

namespace x11 {

// The root names a check window, and that window must name itself through the same property before
// its name is read.
std::optional<std::string> windowManagerName(Connection& connection) {
  auto check = windowListProperty(connection, connection.root, "_NET_SUPPORTING_WM_CHECK");
  if (check.empty()) return std::nullopt;
  // A window manager that went away leaves its property behind, but not its window.
  auto self = windowListProperty(connection, check[0], "_NET_SUPPORTING_WM_CHECK");
  if (self.empty() || self[0] != check[0]) return std::nullopt;
  // A window manager that gives no name yields an empty string; nullopt is kept for none running.
  return textProperty(connection, check[0], "_NET_WM_NAME").value_or("");
}

WindowType windowTypeOf(Connection& connection, const std::vector<AtomId>& types) {
  if (types.empty()) return WindowType::Normal;
  if (types[0] == atom(connection, "_NET_WM_WINDOW_TYPE_NORMAL")) return WindowType::Normal;
  if (types[0] == atom(connection, "_NET_WM_WINDOW_TYPE_DESKTOP")) return WindowType::Desktop;
  if (types[0] == atom(connection, "_NET_WM_WINDOW_TYPE_DOCK")) return WindowType::Dock;
  if (types[0] == atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")) return WindowType::Dialog;
  // Only the first atom is compared, so a list that starts with an unlisted type is Other even
  // when NORMAL follows it.
  return WindowType::Other;
}

std::vector<WindowId> rootChildren(Connection& connection) {
  ::Window root = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(connection.display, connection.root, &root, &parent, &children, &count))
    return {};
  // Copied before XFree releases Xlib's array. Without children the pointer is null and the count
  // 0, which makes an empty vector.
  std::vector<WindowId> order(children, children + count);
  if (children) XFree(children);
  return order;
}

std::optional<WindowId> desktopWindow(Connection& connection) {
  ErrorTrap trap(connection.display);  // a child may go away while it is looked at
  // The children come bottom first, so of several desktop windows the lowest one is returned.
  for (WindowId child : rootChildren(connection)) {
    const auto types = atomListProperty(connection, child, "_NET_WM_WINDOW_TYPE");
    if (windowTypeOf(connection, types) == WindowType::Desktop) return child;
  }
  return std::nullopt;
}

std::optional<WindowId> desktopFrame(Connection& connection) {
  if (auto unframed = desktopWindow(connection)) return unframed;
  ErrorTrap trap(connection.display);  // a window may go away while it is looked at
  // A window manager that frames the desktop window makes it a child of the frame, out of
  // desktopWindow's reach, but still lists it as a client.
  for (const Client& client : clientList(connection)) {
    if (client.type != WindowType::Desktop) continue;
    ::Window window = client.window;
    // Climbs one parent a turn until the parent is the root. With root > frame > inner > client,
    // three queries lead to frame.
    for (;;) {
      ::Window root = 0, parent = 0;
      ::Window* children = nullptr;
      unsigned int count = 0;
      // A window that went away during the climb ends the whole search with none; later clients
      // are not tried.
      if (!XQueryTree(connection.display, window, &root, &parent, &children, &count))
        return std::nullopt;
      if (children) XFree(children);
      if (parent == root) return window;
      window = parent;
    }
  }
  return std::nullopt;
}

std::optional<Rect> workArea(Connection& connection) {
  const auto area = cardinalProperty(connection, connection.root, "_NET_WORKAREA");
  const auto current = cardinalProperty(connection, connection.root, "_NET_CURRENT_DESKTOP");
  const std::size_t workspace = current.empty() ? 0 : current.front();
  // The list has four numbers per workspace: workspace 1 needs at least 8, and its own are items 4
  // to 7. Without a current workspace the first one counts.
  if (area.size() < 4 * (workspace + 1)) return std::nullopt;
  const auto* values = &area[4 * workspace];
  if (values[2] == 0 || values[3] == 0) return std::nullopt;
  // The origin goes through a signed long so that a negative coordinate stays negative; the sizes
  // need no such step.
  return Rect{double(long(values[0])), double(long(values[1])), double(values[2]),
              double(values[3])};
}

bool isMinimised(Connection& connection, WindowId window) {
  // The hidden state settles it when present. Its absence does not, so WM_STATE is asked next.
  auto states = atomListProperty(connection, window, "_NET_WM_STATE");
  if (std::find(states.begin(), states.end(), atom(connection, "_NET_WM_STATE_HIDDEN")) !=
      states.end())
    return true;
  // WM_STATE, set by every ICCCM window manager: its first item is the state.
  ErrorTrap trap(connection.display);  // the window may be gone
  auto wmState = atom(connection, "WM_STATE");
  ::Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // The call also returns Success for a missing property, with type None and no items, so type,
  // format and count are checked before the first item is read. Xlib delivers format 32 items as
  // longs, even where a long has 64 bits.
  bool iconic = XGetWindowProperty(connection.display, window, wmState, 0, 2, False, wmState, &type,
                                   &format, &count, &after, &data) == Success &&
                type == wmState && format == 32 && count >= 1 &&
                reinterpret_cast<unsigned long*>(data)[0] == IconicState;
  if (data) XFree(data);
  return iconic;
}

std::vector<Client> clientList(Connection& connection) {
  return clientCache(connection).clients();
}

std::vector<WindowId> stackingOrder(Connection& connection) {
  return windowListProperty(connection, connection.root, "_NET_CLIENT_LIST_STACKING");
}

std::vector<ClientGroup> groupByProcess(const std::vector<Client>& clients) {
  std::vector<ClientGroup> groups;
  // A window with a process joins that process's group; one without, the group of the windows
  // without one of its class.
  std::unordered_map<unsigned long, std::size_t> byProcess;
  std::unordered_map<std::string, std::size_t> byClass;
  for (const Client& client : clients) {
    const std::size_t next = groups.size();
    // try_emplace leaves an existing entry alone, so the index equals next only for a new key.
    // Pids 7, none, 7 give 0, 1, 0: two groups, in the order of their first windows.
    const std::size_t index = client.pid
                                  ? byProcess.try_emplace(*client.pid, next).first->second
                                  : byClass.try_emplace(client.className, next).first->second;
    if (index == next) {
      ClientGroup group;
      group.pid = client.pid;
      group.name = client.className.empty() ? client.title : client.className;
      groups.push_back(std::move(group));
    }
    groups[index].windows.push_back(client);
  }
  return groups;
}

void minimiseWindow(Connection& connection, WindowId window) {
  XIconifyWindow(connection.display, window, connection.screen);
}

void activateWindow(Connection& connection, WindowId window) {
  // Asked as a pager asks, which the window manager does not hold back as stealing the focus.
  sendRootMessage(connection, window, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0, 0, 0});
}

void restoreWindow(Connection& connection, WindowId window) {
  // The map request goes first: the server handles one client's requests in order, so the window
  // is asked to appear before it is asked to be active.
  XMapWindow(connection.display, window);
  activateWindow(connection, window);
}

void closeWindow(Connection& connection, WindowId window) {
  // This message has the time first and the source (2, a pager) second, the reverse of
  // _NET_ACTIVE_WINDOW.
  sendRootMessage(connection, window, "_NET_CLOSE_WINDOW", {CurrentTime, 2, 0, 0, 0});
}

}  // namespace x11
