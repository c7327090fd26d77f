#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/geometry.h"
#include "platform/desktop/x11/x11_types.h"

namespace x11 {

// What the window manager and the other clients say about the desktop's windows (EWMH and
// ICCCM), and the requests that minimise and restore them.

// The name of the running window manager that speaks EWMH, or none.
std::optional<std::string> windowManagerName(Connection& connection);

enum class WindowType { Normal, Desktop, Dock, Dialog, Other };

// What a window's _NET_WM_WINDOW_TYPE atoms make of it: the first one counts; none is Normal.
WindowType windowTypeOf(Connection& connection, const std::vector<AtomId>& types);

struct Client {
  WindowId window = 0;
  std::optional<unsigned long> pid;  // _NET_WM_PID
  std::string title;                 // _NET_WM_NAME, else WM_NAME
  std::string instanceName;          // WM_CLASS, first half ("xterm")
  std::string className;             // WM_CLASS, second half ("XTerm")
  WindowType type = WindowType::Normal;
  bool minimised = false;
};

// The windows the window manager manages, in the order it gives (_NET_CLIENT_LIST), from the
// connection's client cache.
std::vector<Client> clientList(Connection& connection);
// The same windows from bottom to top (_NET_CLIENT_LIST_STACKING).
std::vector<WindowId> stackingOrder(Connection& connection);

// The windows of one process (or, for windows that name no process, of one WM_CLASS).
struct ClientGroup {
  std::optional<unsigned long> pid;
  std::string name;  // the class name of its first window, else that window's title
  std::vector<Client> windows;
};
std::vector<ClientGroup> groupByProcess(const std::vector<Client>& clients);
// What makes a window one of a group's: the same process, or, for windows without one, the
// same class.
struct ClientGroupKey {
  std::optional<unsigned long> pid;
  std::string className;
  bool contains(const Client& client) const {
    return pid || client.pid ? client.pid == pid : client.className == className;
  }
};

// The root window's children, from the bottom of the stacking to the top.
std::vector<WindowId> rootChildren(Connection& connection);

// The window that draws the desktop (type DESKTOP) among the root's children, found without a
// window manager's lists; none when no client draws one.
std::optional<WindowId> desktopWindow(Connection& connection);
// The top-level window that shows the desktop: its own window, or the window manager's frame
// around it; none when there is no desktop window.
std::optional<WindowId> desktopFrame(Connection& connection);
// The part of the screen the panels leave to windows on the current workspace
// (_NET_WORKAREA), X coordinates; none when the window manager does not say.
std::optional<Rect> workArea(Connection& connection);

bool isMinimised(Connection& connection, WindowId window);
// Asks the window manager to iconify WINDOW (WM_CHANGE_STATE).
void minimiseWindow(Connection& connection, WindowId window);
// Asks the window manager to make WINDOW the active one (_NET_ACTIVE_WINDOW).
void activateWindow(Connection& connection, WindowId window);
// Maps WINDOW again and asks the window manager to make it the active one.
void restoreWindow(Connection& connection, WindowId window);
// Asks the window manager to close WINDOW, as a taskbar's close does (_NET_CLOSE_WINDOW).
void closeWindow(Connection& connection, WindowId window);

}  // namespace x11
