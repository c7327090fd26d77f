/*
 * Reads and writes window properties and sends client messages through Xlib. The list readers
 * share one helper that requests a given property type and turns the reply into longs, while the
 * text reader takes whatever type is there and leaves the choice to textOf. Names travel as
 * strings and become atoms through the connection just before each request. A read that yields
 * nothing usable ends as an empty list or an empty optional, so callers need no separate error
 * path.
 */
#include "platform/desktop/x11/window_properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/desktop/x11/error_trap.h"
#include "platform/desktop/x11/property_values.h"

namespace x11 {

namespace {

// The property's 32-bit items (held in longs by Xlib), or nothing when it is not of TYPE.
std::vector<unsigned long> longItems(Connection& connection, WindowId window,
                                     const std::string& name, ::Atom type) {
  ErrorTrap trap(connection.display);  // the window may be gone
  ::Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  // The length counts 32-bit units, so at most 4096 * 4 = 16384 bytes are fetched from the start
  // of the property. On a type mismatch Xlib still returns Success, with the actual type and no
  // items, which is why the reply's type is handed on with the data.
  if (XGetWindowProperty(connection.display, window, atom(connection, name), 0, 4096, False, type,
                         &actualType, &format, &count, &after, &data) == Success)
    items = longItemsOf({actualType, format, count, data}, type);
  // Xlib allocated the buffer and the caller must release it; the items have their own storage by
  // now.
  if (data) XFree(data);
  return items;
}

}  // namespace

std::vector<unsigned long> cardinalProperty(Connection& connection, WindowId window,
                                            const std::string& name) {
  return longItems(connection, window, name, XA_CARDINAL);
}

std::vector<WindowId> windowListProperty(Connection& connection, WindowId window,
                                         const std::string& name) {
  auto items = longItems(connection, window, name, XA_WINDOW);
  // An iterator does not convert to an id, so the braces choose the vector's range constructor,
  // not a list of two elements.
  return {items.begin(), items.end()};
}

std::vector<AtomId> atomListProperty(Connection& connection, WindowId window,
                                     const std::string& name) {
  auto items = longItems(connection, window, name, XA_ATOM);
  return {items.begin(), items.end()};
}

std::optional<std::string> textProperty(Connection& connection, WindowId window,
                                        const std::string& name) {
  ErrorTrap trap(connection.display);
  ::Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::optional<std::string> text;
  // Asking for any type lets one request serve both STRING and UTF8_STRING; the type that comes
  // back tells textOf which one it got.
  if (XGetWindowProperty(connection.display, window, atom(connection, name), 0, 4096, False,
                         AnyPropertyType, &actualType, &format, &count, &after, &data) == Success)
    text = textOf({actualType, format, count, data}, XA_STRING, atom(connection, "UTF8_STRING"));
  if (data) XFree(data);
  return text;
}

void setCardinalProperty(Connection& connection, WindowId window, const std::string& name,
                         const std::vector<unsigned long>& values) {
  // With format 32 Xlib reads an array of longs, even where a long has 64 bits, so the vector can
  // be passed as it is. The count is in items, not bytes: three values give 3. An empty vector
  // leaves the property present with no items.
  XChangeProperty(connection.display, window, atom(connection, name), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()),
                  static_cast<int>(values.size()));
}

void setAtomListProperty(Connection& connection, WindowId window, const std::string& name,
                         const std::vector<std::string>& atoms) {
  std::vector<AtomId> values;
  for (const auto& item : atoms) values.push_back(atom(connection, item));
  XChangeProperty(connection.display, window, atom(connection, name), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()),
                  static_cast<int>(values.size()));
}

void sendRootMessage(Connection& connection, WindowId window, const std::string& type,
                     const std::array<long, 5>& data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = atom(connection, type);
  event.xclient.format = 32;
  for (std::size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
  // The event goes to the root window, while its window field still names the window it concerns.
  // The mask selects the clients that listen for substructure changes on the root, as a window
  // manager does.
  XSendEvent(connection.display, connection.root, False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace x11
