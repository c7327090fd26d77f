#pragma once

#include <functional>

#include "platform/desktop/x11/connection.h"

namespace x11 {

// Calls NOTE with each event of TYPE as Xlib reads it from the socket into its queue (exactly
// once, before anyone dispatches it), until the watch is dropped, which must be before the
// connection closes. NOTE runs inside Xlib: it must not call Xlib itself. One watch per
// connection and event type.
class EventArrivalWatch {
 public:
  EventArrivalWatch(Connection& connection, int type, std::function<void(const Event&)> note);
  ~EventArrivalWatch();
  EventArrivalWatch(const EventArrivalWatch&) = delete;
  EventArrivalWatch& operator=(const EventArrivalWatch&) = delete;

 private:
  _XDisplay* display_;
  int type_;
};

}  // namespace x11
