/*
 * Writes the host's diagnostics to standard error, one "desktop: " line per call, flushed at once
 * by std::endl.
 */
#include "platform/desktop/desktop_errors.h"

#include <iostream>

namespace desktop {

void reportDesktopError(const services::Error& error) {
  std::cerr << "desktop: " << error.message << std::endl;
}

void reportDesktop(const services::DesktopIdentity& identity) {
  std::string known = services::desktopName(identity.kind);
  // An empty known name means the kind is not recognised; the message below then uses the name the
  // desktop gave, if any.
  if (!known.empty()) {
    std::cerr << "desktop: " << known << " (" << identity.source << " " << identity.name << ")"
              << std::endl;
    return;
  }
  std::cerr << "desktop: "
            << (identity.name.empty() ? std::string("a desktop that does not say which")
                                      : identity.name)
            << ", none the app knows: Do Not Disturb and the wallpaper cannot be reached"
            << std::endl;
}

}  // namespace desktop
