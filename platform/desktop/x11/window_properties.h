#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/x11_types.h"

namespace x11 {

// Reading and writing window properties of the common kinds, and the client messages that
// ask the window manager for something. A window that is gone reads as empty.
std::vector<unsigned long> cardinalProperty(Connection& connection, WindowId window,
                                            const std::string& name);
std::vector<WindowId> windowListProperty(Connection& connection, WindowId window,
                                         const std::string& name);
std::vector<AtomId> atomListProperty(Connection& connection, WindowId window,
                                     const std::string& name);
// A UTF8_STRING or STRING property; a list of texts (WM_CLASS) comes back with its NULs.
std::optional<std::string> textProperty(Connection& connection, WindowId window,
                                        const std::string& name);

void setCardinalProperty(Connection& connection, WindowId window, const std::string& name,
                         const std::vector<unsigned long>& values);
void setAtomListProperty(Connection& connection, WindowId window, const std::string& name,
                         const std::vector<std::string>& atoms);

// Sends the window manager a message about WINDOW, the EWMH way: to the root window, for
// substructure redirection.
void sendRootMessage(Connection& connection, WindowId window, const std::string& type,
                     const std::array<long, 5>& data);

}  // namespace x11
