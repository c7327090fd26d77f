/*
 * Exercises the status item directly on X connections: its image, its clicks, and its move between
 * a system tray and a bar of its own. The parameterised test runs the same checks with and without
 * a tray; the next starts and stops a real tray under a living item. The last plays the tray
 * itself on a second connection, so there the test must pump whichever connection the awaited
 * event goes to.
 */
#include "platform/desktop/x11/status_item.h"

// GoogleTest before Xlib, whose macros (None, Bool) clash with names of GoogleTest.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

#include "platform/desktop/x11/error_trap.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "tests/platform/desktop/x11/event_pump.h"
#include "tests/platform/desktop/x11/x11_test_support.h"

using x11::MouseButton;
using x11::MouseEvent;

namespace {

constexpr std::uint32_t kRed = 0xFF0000;

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The flag both sets up the session and gives the expected result.
struct Placement {
  const char* name;
  bool tray;
};

class X11StatusItem : public testing::TestWithParam<Placement> {};

}  // namespace

TEST_P(X11StatusItem, ShowsItsImageAndHearsBothButtonsWithTheirRealEvents) {
  DesktopSession session({.tray = GetParam().tray});
  auto connection = connectTo(session);
  std::vector<MouseEvent> heard;
  // Creating the item is what reports a missing tray on stderr, so only that call is captured. The
  // text must be empty with a tray and not empty without one.
  testing::internal::CaptureStderr();
  auto item =
      x11::createStatusItem(*connection, [&](const MouseEvent& event) { heard.push_back(event); });
  std::string told = testing::internal::GetCapturedStderr();
  cairo_surface_t* image = solidImage(16, 16, kRed);
  x11::setStatusItemImage(*item, image);
  // The test gives up its reference at once, so the item has to keep what it needs to paint later.
  cairo_surface_destroy(image);

  EXPECT_EQ(x11::statusItemInTray(*item), GetParam().tray);
  EXPECT_EQ(told.empty(), GetParam().tray) << told;

  // At the top right of the screen, in the tray or in the app's bar, as high as either.
  std::optional<x11::Rect> frame;
  ASSERT_TRUE(pumpUntil(*connection,
                        [&] {
                          // Stored outside the lambda so that the steps below use the very frame
                          // that passed the test; an icon may still move while it is being docked.
                          frame = x11::statusItemFrame(*item);
                          return frame && frame->y + frame->height <= 24 && frame->x > 1280 - 100;
                        }))
      << (frame ? frame->x : -1) << "," << (frame ? frame->y : -1);
  EXPECT_GE(frame->width, 16);
  EXPECT_GE(frame->height, 16);
  ASSERT_TRUE(pumpUntil(*connection,
                        [&] { return screenColourAt(*connection, centreOf(*frame)) == kRed; }));

  ASSERT_TRUE(x11::clickAt(*connection, centreOf(*frame), MouseButton::Right));
  ASSERT_TRUE(x11::clickAt(*connection, centreOf(*frame), MouseButton::Left));
  // Two clicks make four events, a press and a release each. The message shows both positions,
  // since an icon that moved meanwhile would miss the clicks.
  ASSERT_TRUE(pumpUntil(*connection, [&] { return heard.size() == 4; }))
      << heard.size() << " events; the item is now at " << x11::statusItemFrame(*item)->x << ","
      << x11::statusItemFrame(*item)->y << ", was at " << frame->x << "," << frame->y;
  struct Expected {
    MouseButton button;
    bool down;
  } expected[] = {{MouseButton::Right, true},
                  {MouseButton::Right, false},
                  {MouseButton::Left, true},
                  {MouseButton::Left, false}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(heard[i].button, expected[i].button) << i;
    EXPECT_EQ(heard[i].down, expected[i].down) << i;
    // The location is relative to the root window, not to the icon, so it equals the point that
    // was clicked.
    EXPECT_EQ(heard[i].rootLocation, centreOf(*frame));
  }
}

INSTANTIATE_TEST_SUITE_P(Placements, X11StatusItem,
                         testing::Values(Placement{"InTheTray", true},
                                         Placement{"InABarOfItsOwn", false}),
                         [](const auto& info) { return info.param.name; });

TEST(X11StatusItemMoves, IntoATrayThatStartsLaterAndBackToTheBarWhenItQuits) {
  DesktopSession session({.tray = false});
  auto connection = connectTo(session);
  auto item = x11::createStatusItem(*connection, nullptr);
  ASSERT_FALSE(x11::statusItemInTray(*item));

  // This tray sits at the bottom left, the corner opposite the item's own bar, so the position
  // alone tells which of the two holds the icon.
  pid_t tray = session.startClient({"trayer", "--edge", "bottom", "--align", "left", "--widthtype",
                                    "request", "--height", "32"});
  std::optional<x11::Rect> frame;
  ASSERT_TRUE(pumpUntil(*connection, [&] {
    frame = x11::statusItemFrame(*item);
    // Both are needed: being in the tray does not yet mean that the frame has reached its new
    // place.
    return x11::statusItemInTray(*item) && frame && frame->y > 700;
  }));
  EXPECT_LT(frame->x, 100);  // where that tray is: the bottom left

  session.stopClient(tray);
  ASSERT_TRUE(pumpUntil(*connection, [&] {
    frame = x11::statusItemFrame(*item);
    return !x11::statusItemInTray(*item) && frame && frame->y < 24;
  }));
}

// A tray that composites its icons asks for a visual with alpha; it can only embed an icon of
// that depth.
TEST(X11StatusItemVisual, TheIconTakesTheVisualItsTrayNames) {
  DesktopSession session({.windowManager = false, .tray = false});
  auto trayConnection = connectTo(session);
  ::Display* trayDisplay = trayConnection->display;
  XVisualInfo argb{};
  // The test needs a server that offers a 32-bit TrueColor visual.
  ASSERT_TRUE(XMatchVisualInfo(trayDisplay, trayConnection->screen, 32, TrueColor, &argb));
  Colormap colormap = XCreateColormap(trayDisplay, trayConnection->root, argb.visual, AllocNone);
  XSetWindowAttributes attributes{};
  attributes.colormap = colormap;
  // A window whose depth differs from its parent's needs a border pixel and a colormap of its own;
  // with the inherited defaults the X server answers XCreateWindow with BadMatch.
  attributes.border_pixel = 0;
  attributes.background_pixel = 0;
  auto makeArgbWindow = [&](int x, int y) {
    return XCreateWindow(trayDisplay, trayConnection->root, x, y, 24, 24, 0, 32, InputOutput,
                         argb.visual, CWColormap | CWBorderPixel | CWBackPixel, &attributes);
  };
  // The tray: the selection's owner names its visual, and embeds icons in sockets of it.
  ::Window tray = makeArgbWindow(0, 0);
  unsigned long visualId = argb.visualid;
  XChangeProperty(trayDisplay, tray, x11::atom(*trayConnection, "_NET_SYSTEM_TRAY_VISUAL"),
                  XA_VISUALID, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&visualId), 1);
  // Taken only after the visual is on the window, so whoever finds the owner also finds the
  // property.
  XSetSelectionOwner(trayDisplay, x11::atom(*trayConnection, "_NET_SYSTEM_TRAY_S0"), tray,
                     CurrentTime);
  x11::WindowId docked = 0;
  x11::addListener(*trayConnection, tray, [&](const x11::Event& event) {
    if (event.type == ClientMessage &&
        event.xclient.message_type == x11::atom(*trayConnection, "_NET_SYSTEM_TRAY_OPCODE"))
      docked = static_cast<x11::WindowId>(event.xclient.data.l[2]);
  });
  // The item is created over another connection, so the server must have handled the tray's
  // requests before that one looks for a tray.
  x11::sync(*trayConnection);

  auto connection = connectTo(session);
  auto item = x11::createStatusItem(*connection, nullptr);
  cairo_surface_t* image = solidImage(16, 16, kRed);
  x11::setStatusItemImage(*item, image);
  cairo_surface_destroy(image);
  x11::sync(*connection);
  // The dock request goes to the tray's window, so it is the tray's connection that is pumped
  // here.
  ASSERT_TRUE(pumpUntil(*trayConnection, [&] { return docked == item->icon; }));

  ::Window socket = makeArgbWindow(1000, 0);
  XMapWindow(trayDisplay, socket);
  {
    // Catches X errors from the two requests, which Xlib's default handler would answer by ending
    // the process.
    x11::ErrorTrap trap(trayDisplay);
    XReparentWindow(trayDisplay, docked, socket, 0, 0);
    XMapWindow(trayDisplay, docked);
    EXPECT_EQ(trap.caughtError(), 0);  // BadMatch for an icon of the screen's depth
  }
  std::optional<x11::Rect> frame;
  // Now the item's own connection is pumped, as it has to learn that its icon was embedded.
  ASSERT_TRUE(
      pumpUntil(*connection, [&] { return (frame = x11::statusItemFrame(*item)).has_value(); }));
  EXPECT_TRUE(x11::statusItemInTray(*item));
  ASSERT_TRUE(pumpUntil(*connection,
                        [&] { return screenColourAt(*connection, centreOf(*frame)) == kRed; }));
  XFreeColormap(trayDisplay, colormap);
}
