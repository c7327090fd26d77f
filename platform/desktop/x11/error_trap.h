#pragma once

#include "platform/desktop/x11/x11_types.h"

namespace x11 {

// Xlib's own error handler ends the process; ours writes the error to standard error and goes
// on, unless an ErrorTrap is catching errors at the time. Installed by openConnection.
void installErrorHandler();

// Catches the errors that the requests sent during its life cause: the server reports them
// asynchronously, so caughtError() first waits for the server to handle everything sent.
class ErrorTrap {
 public:
  explicit ErrorTrap(_XDisplay* display);
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  // The first error's code (BadAccess, BadWindow, ...), or 0 when there was none.
  int caughtError();

 private:
  _XDisplay* display_;
  ErrorTrap* outer_;
  int error_ = 0;
  friend struct ErrorHandler;
};

}  // namespace x11
