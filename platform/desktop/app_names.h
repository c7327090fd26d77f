#pragma once

#include <string>

namespace mac {
class NSBundle;
}

namespace desktop {

// How the desktop names the running app, as its bundle's Info.plist says, so that the host
// names no app of its own.
struct AppNames {
  // CFBundleName: what a person reads (window and tray titles, the sender of a notification,
  // the sound server's client).
  std::string name;
  // CFBundleExecutable: the program's own name (the window class's instance, the status
  // notifier's id, the notification inhibitor).
  std::string executable;
};

// The bundle's names; where its Info.plist gives none, the bundle folder's name stands in.
AppNames appNamesOf(const mac::NSBundle& bundle);

}  // namespace desktop
