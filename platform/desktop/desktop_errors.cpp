/*
 * Sends a service's failure text to standard error, flushed at once.
 */
#include "platform/desktop/desktop_errors.h"

#include <iostream>

namespace desktop {

void reportDesktopError(const services::Error& error) {
  std::cerr << "desktop: " << error.message << std::endl;
}

}  // namespace desktop
