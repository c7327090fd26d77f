#include "platform/desktop/x11/error_trap.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace x11 {

// Xlib calls its error handler on the thread that reads the connection, which is the main one.
static ErrorTrap* activeTrap = nullptr;

struct ErrorHandler {
  static int handle(::Display* display, XErrorEvent* error);
};

int ErrorHandler::handle(::Display* display, XErrorEvent* error) {
  if (activeTrap && activeTrap->display_ == display) {
    if (activeTrap->error_ == Success) activeTrap->error_ = error->error_code;
    return 0;
  }
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d.%d)\n", text, error->request_code,
               error->minor_code);
  return 0;
}

void installErrorHandler() {
  XSetErrorHandler(ErrorHandler::handle);
}

ErrorTrap::ErrorTrap(::Display* display) : display_(display), outer_(activeTrap) {
  XSync(display_, False);  // errors of earlier requests are not ours
  activeTrap = this;
}

ErrorTrap::~ErrorTrap() {
  XSync(display_, False);
  activeTrap = outer_;
}

int ErrorTrap::caughtError() {
  XSync(display_, False);
  return error_;
}

}  // namespace x11
