#include "platform/desktop/x11/event_arrival.h"

#include <X11/Xlib.h>
// Xlib's extension interface, for the hook that turns a wire event into an XEvent.
#include <X11/Xlibint.h>
#undef min
#undef max

#include <algorithm>
#include <utility>
#include <vector>

namespace x11 {

namespace {

using WireToEvent = Bool (*)(::Display*, XEvent*, xEvent*);

struct Watch {
  ::Display* display;
  int type;
  WireToEvent converter;  // Xlib's own, which makes the event
  std::function<void(const Event&)> note;
};

// Xlib's hook is a plain function, so the watches are found by display and type. Never
// destroyed: a connection that outlives main (a static one) drops its watch after the statics
// made later are gone.
std::vector<Watch>& watches() {
  static auto* all = new std::vector<Watch>;
  return *all;
}

Watch* watchOf(::Display* display, int type) {
  auto& all = watches();
  auto found = std::find_if(all.begin(), all.end(), [&](const Watch& watch) {
    return watch.display == display && watch.type == type;
  });
  return found == all.end() ? nullptr : &*found;
}

Bool convertAndNote(::Display* display, XEvent* event, xEvent* wire) {
  Watch* watch = watchOf(display, wire->u.u.type & 0x7f);
  if (!watch) return False;
  const Bool made = watch->converter(display, event, wire);
  if (made) watch->note(*event);
  return made;
}

}  // namespace

EventArrivalWatch::EventArrivalWatch(Connection& connection, int type,
                                     std::function<void(const Event&)> note)
    : display_(connection.display), type_(type) {
  WireToEvent converter = XESetWireToEvent(display_, type_, convertAndNote);
  watches().push_back({display_, type_, converter, std::move(note)});
}

EventArrivalWatch::~EventArrivalWatch() {
  auto& all = watches();
  auto found = std::find_if(all.begin(), all.end(), [&](const Watch& watch) {
    return watch.display == display_ && watch.type == type_;
  });
  if (found == all.end()) return;
  XESetWireToEvent(display_, type_, found->converter);
  all.erase(found);
}

}  // namespace x11
