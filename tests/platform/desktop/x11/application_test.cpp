/*
 * Shows the app's own window, lets an xterm take the focus from it, and checks through a second
 * connection, on what the window manager published, that activating the application makes the
 * app's window active again.
 */
#include "platform/application.h"

#include <gtest/gtest.h>

#include "platform/desktop/x11/ewmh.h"
#include "platform/desktop/x11/window_properties.h"
#include "tests/platform/desktop/x11/window_with_a_target.h"

using namespace mac;

TEST(DesktopApplication, ActivatingTheAppBringsItsKeyWindowForward) {
  WindowWithATarget desktop(NSMakeRect(100, 300, 200, 100));
  ASSERT_NE(desktop.host, nullptr);
  ASSERT_TRUE(
      desktop.runUntil([&] { return desktop::windowFrameOnScreen(*desktop.window).has_value(); }));
  auto other = x11::openConnection(desktop.session.display().c_str());
  // Gives an empty string while no window is active. A window without _NET_WM_NAME is named by its
  // WM_NAME.
  auto activeTitle = [&]() -> std::string {
    auto active = x11::windowListProperty(*other, other->root, "_NET_ACTIVE_WINDOW");
    if (active.empty()) return "";
    return x11::textProperty(*other, active.front(), "_NET_WM_NAME")
        .value_or(x11::textProperty(*other, active.front(), "WM_NAME").value_or(""));
  };
  // Another client's window takes the focus, as a click on it would give it.
  desktop.session.startClient({"xterm", "-T", "other"});
  // 0 means not found yet: the id is known once the xterm's window appears in the client list
  // under its title.
  x11::WindowId clock = 0;
  ASSERT_TRUE(desktop.runUntil([&] {
    for (const auto& client : x11::clientList(*other))
      if (client.title == "other") clock = client.window;
    return clock != 0;
  }));
  x11::activateWindow(*other, clock);
  x11::sync(*other);
  // Unless the focus has really moved away first, the check at the end could pass without the
  // activation doing anything.
  ASSERT_TRUE(desktop.runUntil([&] { return activeTitle() == "other"; })) << activeTitle();

  NSApplication::sharedApplication()->activateIgnoringOtherApps(true);
  EXPECT_TRUE(desktop.runUntil([&] { return activeTitle() == "target window"; })) << activeTitle();
}
