/*
 * Puts a status item on a real X display and checks where it sits, what it draws and which clicks
 * it hears, both in a tray and in a bar of its own. Since windows move and draw some time after a
 * request, the tests pump the connection until a condition holds instead of checking once. The
 * last test starts and stops a tray while the item lives, to see it move there and back.
 */
#include "platform/desktop/x11/status_item.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "tests/platform/desktop/event_pump.h"
#include "tests/platform/desktop/x11_test_support.h"

using x11::MouseButton;
using x11::MouseEvent;

namespace {

constexpr std::uint32_t kRed = 0xFF0000;

// The flag both sets up the session and gives the expected answer; the name becomes the test's
// suffix, so it may hold only letters, digits and underscores.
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
  // Captured around the creation alone: a message is expected exactly when there is no tray to go
  // to.
  testing::internal::CaptureStderr();
  auto item =
      x11::createStatusItem(*connection, [&](const MouseEvent& event) { heard.push_back(event); });
  std::string told = testing::internal::GetCapturedStderr();
  cairo_surface_t* image = solidImage(16, 16, kRed);
  x11::setStatusItemImage(*item, image);
  // The test drops its reference before anything is known to be drawn, so the item has to keep the
  // picture alive itself.
  cairo_surface_destroy(image);

  EXPECT_EQ(x11::statusItemInTray(*item), GetParam().tray);
  EXPECT_EQ(told.empty(), GetParam().tray) << told;

  // At the top right of the screen, in the tray or in the app's bar, as high as either.
  std::optional<x11::Rect> frame;
  // The frame may be missing or still on its way at first. The last value read stays in frame and
  // is the target of the clicks below.
  ASSERT_TRUE(pumpUntil(*connection,
                        [&] {
                          frame = x11::statusItemFrame(*item);
                          return frame && frame->y + frame->height <= 24 && frame->x > 1280 - 100;
                        }))
      << (frame ? frame->x : -1) << "," << (frame ? frame->y : -1);
  EXPECT_GE(frame->width, 16);
  EXPECT_GE(frame->height, 16);
  ASSERT_TRUE(pumpUntil(*connection,
                        [&] { return screenColourAt(*connection, centreOf(*frame)) == kRed; }));

  // Each click is a press and a release, so two clicks make the four events awaited next, in this
  // order.
  ASSERT_TRUE(x11::clickAt(*connection, centreOf(*frame), MouseButton::Right));
  ASSERT_TRUE(x11::clickAt(*connection, centreOf(*frame), MouseButton::Left));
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
  // No handler is needed, as this test never clicks.
  auto item = x11::createStatusItem(*connection, nullptr);
  ASSERT_FALSE(x11::statusItemInTray(*item));

  pid_t tray = session.startClient({"trayer", "--edge", "bottom", "--align", "left", "--widthtype",
                                    "request", "--height", "32"});
  std::optional<x11::Rect> frame;
  // Waits for the flag and the position together, since the item may count as in the tray before
  // its frame has moved.
  ASSERT_TRUE(pumpUntil(*connection, [&] {
    frame = x11::statusItemFrame(*item);
    return x11::statusItemInTray(*item) && frame && frame->y > 700;
  }));
  EXPECT_LT(frame->x, 100);  // where that tray is: the bottom left

  // The item must outlive the tray that held it and return to the top without being created again.
  session.stopClient(tray);
  ASSERT_TRUE(pumpUntil(*connection, [&] {
    frame = x11::statusItemFrame(*item);
    return !x11::statusItemInTray(*item) && frame && frame->y < 24;
  }));
}
