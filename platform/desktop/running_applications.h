#pragma once

#include <memory>
#include <vector>

#include "platform/desktop/x11/connection.h"
#include "platform/running_application.h"

namespace desktop {

// The applications with windows on the desktop, as the Mac's running applications: one per
// process (per window class for windows that name no process), named after its window class.
// A normal window or a dialog makes it regular; an application is hidden when every one of
// its windows is minimised, and hiding and unhiding minimise and restore them through the
// window manager. The desktop's shell, the process that draws the desktop and its icons,
// plays Finder's part: it is called "Finder". This program's own windows are an accessory
// application's, as a menu-bar utility's are on a Mac.
//
// Without a window manager that keeps the EWMH client list there are none.
std::vector<std::shared_ptr<mac::NSRunningApplication>> runningApplications(
    x11::Connection& connection);

}  // namespace desktop
