#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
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
//
// A hide asks the window manager without waiting; its answer is looked at by tasks given to
// LATER, which runs each after the delay it is given, so that the app goes on meanwhile and a
// whole hiding pass is looked at together. Without LATER each hide waits for its answer.
using AfterThisStep = std::function<void(std::chrono::milliseconds, std::function<void()>)>;
std::vector<std::shared_ptr<mac::NSRunningApplication>> runningApplications(
    x11::Connection& connection, const AfterThisStep& later = nullptr);

// The titles of APPLICATION's windows that the window manager left on screen when it was last
// asked to minimise them; a hide says so in a line of its own once the window manager answered.
std::vector<std::string> windowsLeftOnScreen(const mac::NSRunningApplication& application);

// What tells APPLICATION apart from the others while it runs: its process, or its window class
// for windows that name no process.
std::string applicationIdentity(const mac::NSRunningApplication& application);

}  // namespace desktop
