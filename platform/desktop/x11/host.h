#pragma once

#include <memory>

#include "platform/desktop/host.h"
#include "platform/desktop/x11/connection.h"

namespace x11 {

// The X11 part of the desktop host: the connection to the X server of the desktop the app runs
// on, which feeds the events of its windows into the Linux part's loop. Whatever needs the
// display takes the connection from here.
class Host {
 public:
  // Connects to DISPLAY (null: $DISPLAY) and starts the desktop host on it; none when no
  // server answers.
  static std::unique_ptr<Host> open(const char* display = nullptr);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The X11 part of the running process, current from open until it ends.
  static Host& current();

  Connection& connection() { return *connection_; }
  desktop::Host& desktop() { return *desktop_; }

 private:
  explicit Host(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
  std::unique_ptr<desktop::Host> desktop_;  // goes first: what it keeps may use the connection
};

}  // namespace x11
