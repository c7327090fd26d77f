#include "platform/desktop/x11/app_window.h"

// GoogleTest before Xlib, whose macros (None, Bool) clash with names of GoogleTest.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <vector>

#include "platform/carbon_keys.h"
#include "platform/desktop/x11/ewmh.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "platform/desktop/x11/window_properties.h"
#include "tests/platform/desktop/x11/event_pump.h"
#include "tests/platform/desktop/x11/x11_test_support.h"

using x11::MouseButton;
using x11::Rect;
using x11::WindowKind;

namespace {

constexpr std::uint32_t kBlue = 0x0000FF;

void fill(x11::AppWindow& window, std::uint32_t rgb) {
  cairo_surface_t* colour = solidImage(1, 1, rgb);
  cairo_t* cr = cairo_create(window.image);
  cairo_set_source_surface(cr, colour, 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(colour);
  x11::presentWindow(window);
}

// What a desktop's shell shows its icons in: a window of type DESKTOP over the whole screen.
std::unique_ptr<x11::AppWindow> showDesktopWindow(x11::Connection& shell) {
  auto desktop = x11::createWindow(shell, WindowKind::Normal, {0, 0, 1280, 800}, "desktop");
  x11::setAtomListProperty(shell, desktop->id, "_NET_WM_WINDOW_TYPE",
                           {"_NET_WM_WINDOW_TYPE_DESKTOP"});
  x11::showWindow(*desktop);
  x11::sync(shell);
  return desktop;
}

bool showsAt(x11::AppWindow& window, const Rect& frame) {
  return x11::windowFrameOnScreen(window) == frame;
}

}  // namespace

// Every kind is placed exactly where the app puts it, without a frame, and shows what the app
// drew, also under a window manager that would decorate and place it.
TEST(X11AppWindow, EveryKindShowsWhereItIsPutWithWhatWasDrawn) {
  DesktopSession session;
  auto connection = connectTo(session);
  const Rect frame{300, 200, 260, 120};
  for (WindowKind kind : {WindowKind::Popup, WindowKind::Dialog, WindowKind::Normal,
                          WindowKind::DesktopLayer, WindowKind::Bar}) {
    SCOPED_TRACE(static_cast<int>(kind));
    auto window = x11::createWindow(*connection, kind, frame, "probe");
    x11::showWindow(*window);
    fill(*window, kBlue);
    ASSERT_TRUE(pumpUntil(*connection, [&] { return showsAt(*window, frame); }))
        << x11::windowFrameOnScreen(*window).value_or(Rect{}).x;
    ASSERT_TRUE(pumpUntil(*connection, [&] {
      return screenColourAt(*connection, {301, 201}) == kBlue;
    }));
    EXPECT_EQ(screenColourAt(*connection, {559, 319}), kBlue);  // the last pixel is the app's too

    x11::hideWindow(*window);
    ASSERT_TRUE(pumpUntil(*connection, [&] {
      return screenColourAt(*connection, {301, 201}) != kBlue;
    }));
  }
}

TEST(X11AppWindow, TakesRealMousePressesAndKeyPresses) {
  DesktopSession session;
  auto connection = connectTo(session);
  std::vector<x11::MouseEvent> mouse;
  std::vector<x11::KeyEvent> keys;
  x11::WindowCallbacks callbacks;
  callbacks.mouse = [&](const x11::MouseEvent& event) { mouse.push_back(event); };
  callbacks.key = [&](const x11::KeyEvent& event) { keys.push_back(event); };
  auto window = x11::createWindow(*connection, WindowKind::Normal, {100, 100, 400, 300},
                                  "Preferences", callbacks);
  x11::showWindow(*window);
  ASSERT_TRUE(pumpUntil(*connection, [&] { return showsAt(*window, {100, 100, 400, 300}); }));
  x11::focusWindow(*window);

  x11::movePointer(*connection, {150, 130});
  x11::pressMouseButton(*connection, MouseButton::Left, true);
  x11::pressMouseButton(*connection, MouseButton::Left, false);
  ASSERT_TRUE(pumpUntil(*connection, [&] { return mouse.size() == 2; })) << mouse.size();
  EXPECT_TRUE(mouse[0].down);
  EXPECT_FALSE(mouse[1].down);
  EXPECT_EQ(mouse[0].location, (x11::Point{50, 30}));  // from the window's top left

  ASSERT_TRUE(x11::typeKeyCombination(*connection, mac::kVK_ANSI_P, mac::shiftKey));
  ASSERT_TRUE(pumpUntil(*connection, [&] {
    return std::count_if(keys.begin(), keys.end(), [](auto& key) { return key.keysym == XK_p; }) ==
           2;
  }));
  auto press = std::find_if(keys.begin(), keys.end(), [](auto& key) { return key.keysym == XK_p; });
  EXPECT_TRUE(press->down);
  EXPECT_EQ(press->text, "P");
  EXPECT_NE(press->modifiers & ShiftMask, 0u);
}

TEST(X11AppWindow, AGrabbedPopupHearsOfClicksOutsideTheAppUntilItHides) {
  DesktopSession session;
  auto connection = connectTo(session);
  int outside = 0;
  int inside = 0;
  int onOtherWindow = 0;
  x11::WindowCallbacks popoverCallbacks;
  popoverCallbacks.mouse = [&](const x11::MouseEvent& event) { inside += event.down; };
  popoverCallbacks.clickedOutside = [&](x11::Point) { ++outside; };
  auto popover = x11::createWindow(*connection, WindowKind::Popup, {800, 30, 260, 244}, "popover",
                                   popoverCallbacks);
  // Another of the app's windows, like the status item: its clicks are its own.
  x11::WindowCallbacks otherCallbacks;
  otherCallbacks.mouse = [&](const x11::MouseEvent& event) { onOtherWindow += event.down; };
  auto other =
      x11::createWindow(*connection, WindowKind::Popup, {1200, 0, 24, 24}, "other", otherCallbacks);
  x11::showWindow(*other);
  x11::showWindow(*popover);
  ASSERT_TRUE(x11::grabPointer(*popover));

  x11::clickAt(*connection, {900, 100}, MouseButton::Left);
  x11::clickAt(*connection, {1210, 10}, MouseButton::Left);
  x11::clickAt(*connection, {100, 600}, MouseButton::Right);
  ASSERT_TRUE(pumpUntil(*connection, [&] { return outside == 1; }));
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(onOtherWindow, 1);

  x11::hideWindow(*popover);
  x11::clickAt(*connection, {100, 600}, MouseButton::Left);
  pumpFor(*connection, std::chrono::milliseconds(100));
  EXPECT_EQ(outside, 1);
  EXPECT_FALSE(popover->pointerGrabbed);
}

TEST(X11AppWindow, TheCoverLiesAboveTheDesktopsShellAndBelowEveryNormalWindow) {
  DesktopSession session;
  auto connection = connectTo(session);
  auto shell = connectTo(session);  // another client: the desktop with its icons
  auto desktop = showDesktopWindow(*shell);
  auto cover = x11::createWindow(*connection, WindowKind::DesktopLayer, {0, 0, 1280, 800}, "cover");
  auto normal = x11::createWindow(*connection, WindowKind::Normal, {50, 50, 300, 200}, "normal");
  x11::showWindow(*normal);
  x11::showWindow(*cover);  // shown last, and still below the normal window

  auto position = [&](const std::vector<x11::WindowId>& order, x11::WindowId window) {
    return std::find(order.begin(), order.end(), window) - order.begin();
  };
  // The window manager restacks as it takes each window: wait for the order to settle.
  std::vector<x11::WindowId> order;
  auto settled = [&] {
    order = x11::stackingOrder(*connection);
    auto desktopAt = position(order, desktop->id);
    auto coverAt = position(order, cover->id);
    auto normalAt = position(order, normal->id);
    return normalAt < std::ptrdiff_t(order.size()) && desktopAt < coverAt && coverAt < normalAt;
  };
  EXPECT_TRUE(pumpUntil(*connection, settled))
      << "desktop at " << position(order, desktop->id) << ", cover at "
      << position(order, cover->id) << ", normal window at " << position(order, normal->id);

  // In no taskbar or pager.
  auto states = x11::atomListProperty(*connection, cover->id, "_NET_WM_STATE");
  for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
    EXPECT_NE(std::find(states.begin(), states.end(), x11::atom(*connection, state)), states.end())
        << state;

  // On every workspace: another one hides the normal window, not the cover.
  x11::sendRootMessage(*connection, connection->root, "_NET_CURRENT_DESKTOP", {1, 0, 0, 0, 0});
  auto viewable = [&](x11::WindowId window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(connection->display, window, &attributes) &&
           attributes.map_state == IsViewable;
  };
  ASSERT_TRUE(pumpUntil(*connection, [&] { return !viewable(normal->id); }));
  EXPECT_TRUE(viewable(cover->id));
}

// With no window manager to keep the layers, the cover shown last still goes right above the
// desktop's window, under the windows that are already there.
TEST(X11AppWindow, WithoutAWindowManagerTheCoverGoesRightAboveTheDesktopsWindow) {
  DesktopSession session{{.windowManager = false, .tray = false}};
  auto connection = connectTo(session);
  auto shell = connectTo(session);
  auto desktop = showDesktopWindow(*shell);
  auto normal = x11::createWindow(*connection, WindowKind::Normal, {50, 50, 300, 200}, "normal");
  x11::showWindow(*normal);
  auto cover = x11::createWindow(*connection, WindowKind::DesktopLayer, {0, 0, 1280, 800}, "cover");
  x11::showWindow(*cover);
  x11::sync(*connection);

  ::Window root = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  ASSERT_TRUE(XQueryTree(connection->display, connection->root, &root, &parent, &children, &count));
  const std::vector<x11::WindowId> bottomToTop(children, children + count);
  XFree(children);
  std::vector<x11::WindowId> ours;
  for (x11::WindowId window : bottomToTop) {
    if (window == desktop->id || window == cover->id || window == normal->id)
      ours.push_back(window);
  }
  EXPECT_EQ(ours, (std::vector<x11::WindowId>{desktop->id, cover->id, normal->id}));
}

// Presenting a picture brings nothing back from the server: the loop that draws the shown
// windows after every turn would otherwise wake itself again and again.
TEST(X11AppWindow, PresentingAPictureBringsNoEventBack) {
  DesktopSession session{{.windowManager = false, .tray = false}};
  auto connection = connectTo(session);
  auto window = x11::createWindow(*connection, WindowKind::Popup, {100, 100, 400, 300}, "probe");
  x11::showWindow(*window);
  fill(*window, kBlue);
  ASSERT_TRUE(pumpUntil(*connection, [&] {
    return screenColourAt(*connection, {101, 101}) == kBlue;
  }));
  pumpFor(*connection, std::chrono::milliseconds(200));  // what showing it brought

  for (int picture = 0; picture < 5; ++picture) fill(*window, kBlue);
  x11::sync(*connection);  // whatever the server sends back is in the queue now
  EXPECT_EQ(XPending(connection->display), 0);
}
