#include "platform/desktop/x11/mac_coordinates.h"

#include <gtest/gtest.h>

#include <type_traits>

using x11::Point;
using x11::Rect;

// The two systems are two kinds of types: a frame in one cannot be taken for the other.
static_assert(!std::is_convertible_v<Rect, mac::NSRect> &&
              !std::is_convertible_v<mac::NSRect, Rect>);
static_assert(!std::is_invocable_v<decltype(&x11::toXRect), Rect, Rect>);
static_assert(!std::is_invocable_v<decltype(&x11::toMacRect), mac::NSRect, Rect>);

TEST(X11Coordinates, FlipAroundTheFirstMonitorsBottomLeft) {
  const Rect first{0, 0, 1280, 800};
  struct Case {
    Rect x;
    mac::NSRect mac;
  } cases[] = {
      {{0, 0, 1280, 800}, {{0, 0}, {1280, 800}}},          // the first monitor itself
      {{1100, 0, 24, 24}, {{1100, 776}, {24, 24}}},        // a status item at the top right
      {{1280, 200, 1024, 600}, {{1280, 0}, {1024, 600}}},  // a monitor to the right, bottoms level
      {{0, 800, 1280, 1024}, {{0, -1024}, {1280, 1024}}},  // a monitor below the first
  };
  for (const auto& c : cases) {
    EXPECT_EQ(x11::toMacRect(c.x, first), c.mac);
    EXPECT_EQ(x11::toXRect(c.mac, first), c.x);
  }
  // The first monitor need not sit at the screen's origin.
  const Rect offset{1024, 100, 1280, 800};
  EXPECT_EQ(x11::toMacPoint({1024, 900}, offset), (mac::NSPoint{0, 0}));
  EXPECT_EQ(x11::toXPoint({10, 790}, offset), (Point{1034, 110}));
}
