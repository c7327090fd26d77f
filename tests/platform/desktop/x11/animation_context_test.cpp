#include "platform/animation_context.h"

#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "controls/c_toggle_button.h"
#include "platform/class_registry.h"
#include "platform/desktop/x11/animation_context.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/model/archive.h"
#include "render/image_file.h"
#include "tests/support/desktop_session.h"

using namespace mac;
using namespace std::chrono_literals;

namespace {

constexpr double kToggleSeconds = 0.3;

// A switch decoded as the popover's are, with its fill colour, in a shown popup window.
struct SwitchOnTheDesktop {
  DesktopSession session{{.windowManager = false, .tray = false}};
  std::unique_ptr<x11::Host> host = x11::Host::open(session.display().c_str());
  std::shared_ptr<NSView> container;
  std::shared_ptr<CToggleButton> button;
  std::unique_ptr<desktop::DrawnWindow> drawn;

  SwitchOnTheDesktop() {
    registerArchivedClass("CToggleButton", CToggleButton::initWithCoder);
    const nlohmann::json archive = {
        {"class", "NSView"},
        {"frame", {0, 0, 60, 30}},
        {"subviews",
         {{{"class", "CToggleButton"},
           {"frame", {10, 7, 34, 16}},
           {"userDefinedAttributes", {{"fillColor", "systemBlueColor"}}}}}}};
    model::ArchiveBuilder builder;
    container =
        std::dynamic_pointer_cast<NSView>(builder.build(model::archivedObjectFromJson(archive)));
    button = std::dynamic_pointer_cast<CToggleButton>(container->subviews().front());
    button->layoutSubtreeIfNeeded();
    drawn = desktop::createDrawnWindow(x11::WindowKind::Popup, {100, 100, 60, 30}, "switch");
    drawn->content = container;
    show(*drawn);
  }

  // Shows the window (its mapping wakes the loop) and lets the server's answers to it pass.
  void show(desktop::DrawnWindow& window) {
    x11::showWindow(*window.window);
    runUntil([&] { return x11::windowFrameOnScreen(*window.window).has_value(); });
    runFor(100ms);
  }

  void runFor(std::chrono::milliseconds time) {
    desktop::runLoopUntil([] { return false; }, desktop::Clock::now() + time);
  }
  bool runUntil(const std::function<bool()>& done) {
    desktop::runLoopUntil(done, desktop::Clock::now() + 10s);
    return done();
  }
};

// The colour (0xRRGGBB) of an image at (x, y).
std::uint32_t colourAt(cairo_surface_t* image, int x, int y) {
  cairo_surface_flush(image);
  const unsigned char* row =
      cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
  std::uint32_t pixel;
  std::memcpy(&pixel, row + 4 * x, sizeof pixel);
  return pixel & 0xFFFFFF;
}

// What a 60 × 30 window showing CONTENT shows at TIME.
render::Surface pictureAt(const NSView& content, desktop::Clock::time_point time) {
  render::Surface picture = render::makeImageSurface(60, 30);
  cairo_t* cr = cairo_create(picture.get());
  desktop::paintWindowContent(cr, content, time);
  cairo_destroy(cr);
  return picture;
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int bytes = cairo_image_surface_get_stride(a) * cairo_image_surface_get_height(a);
  return cairo_image_surface_get_stride(b) * cairo_image_surface_get_height(b) == bytes &&
         std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), bytes) == 0;
}

int channel(std::uint32_t colour, int shift) {
  return colour >> shift & 0xFF;
}

// Whether every channel of MIDDLE lies between those of A and B, and it is neither.
bool strictlyBetween(std::uint32_t middle, std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16}) {
    const int low = std::min(channel(a, shift), channel(b, shift));
    const int high = std::max(channel(a, shift), channel(b, shift));
    if (channel(middle, shift) < low || channel(middle, shift) > high) return false;
  }
  return middle != a && middle != b;
}

}  // namespace

TEST(DesktopAnimation, ASwitchTurnedOnIsDrawnFrameByFrameFromOutlineToFill) {
  SwitchOnTheDesktop desktop;
  ASSERT_NE(desktop.host, nullptr);
  // The top of the track, in the window, left of the knob's way and clear of its shadow.
  constexpr int kTrackX = 10 + 17, kTrackY = 7 + 1;
  const std::uint32_t outline = colourAt(desktop.drawn->window->image, kTrackX, kTrackY);
  std::vector<bool> callbacks;
  desktop.button->callback = [&](bool isOn) { callbacks.push_back(isOn); };
  const std::uint64_t drawsBefore = desktop.drawn->draws;

  const auto start = desktop::Clock::now();
  desktop.button->setIsOn(true);
  desktop.runFor(std::chrono::milliseconds(int(kToggleSeconds * 500)));

  // Half way through, the window shows a frame in between: what the animation gives for the
  // moment that frame was drawn, the track on its way from the outline to the fill.
  ASSERT_GT(desktop.drawn->draws, drawsBefore + 1);
  EXPECT_GT(desktop.drawn->lastDrawn, start);
  EXPECT_TRUE(samePixels(desktop.drawn->window->image,
                         pictureAt(*desktop.container, desktop.drawn->lastDrawn).get()));
  const auto halfWay =
      pictureAt(*desktop.container, start + std::chrono::milliseconds(int(kToggleSeconds * 500)));
  const auto end = pictureAt(*desktop.container, start + 1s);
  const std::uint32_t fill = colourAt(end.get(), kTrackX, kTrackY);
  EXPECT_NE(fill, outline);
  EXPECT_TRUE(strictlyBetween(colourAt(halfWay.get(), kTrackX, kTrackY), outline, fill))
      << std::hex << colourAt(halfWay.get(), kTrackX, kTrackY) << " from " << outline << " to "
      << fill;

  // At the end the window shows the final picture, the completion has run, and nothing
  // wakes the loop any more.
  ASSERT_TRUE(desktop.runUntil([&] { return !callbacks.empty(); }));
  EXPECT_EQ(callbacks, std::vector<bool>{true});
  EXPECT_TRUE(samePixels(desktop.drawn->window->image, end.get()));
  EXPECT_FALSE(desktop::nextAnimationFrame());
  EXPECT_TRUE(desktop.host->desktop().loop().timers.empty());

  // About one frame per refresh of the monitor, besides the pictures of the start and the end.
  const double frames = x11::refreshRate(desktop.host->connection()) * kToggleSeconds;
  const auto drawn = static_cast<double>(desktop.drawn->draws - drawsBefore);
  EXPECT_GE(drawn, 3);
  EXPECT_LE(drawn, frames + 4);
}

TEST(DesktopAnimation, OnlyTheWindowsShowingAnAnimationAreDrawnAtItsFrames) {
  SwitchOnTheDesktop desktop;
  ASSERT_NE(desktop.host, nullptr);
  auto still = desktop::createDrawnWindow(x11::WindowKind::Popup, {300, 100, 40, 40}, "still");
  still->content = std::make_shared<NSView>();
  still->content->setFrame(NSMakeRect(0, 0, 40, 40));
  desktop.show(*still);
  const std::uint64_t stillBefore = still->draws;
  const std::uint64_t switchBefore = desktop.drawn->draws;

  desktop.button->setIsOn(true);
  std::vector<bool> callbacks;
  desktop.button->callback = [&](bool isOn) { callbacks.push_back(isOn); };
  ASSERT_TRUE(desktop.runUntil([&] { return !callbacks.empty(); }));

  // The still window is drawn only when the loop has done something (the run's start, the
  // completion), the switch's at each frame too.
  const std::uint64_t switchDraws = desktop.drawn->draws - switchBefore;
  EXPECT_GE(switchDraws, 3u);
  EXPECT_LE(still->draws - stillBefore, switchDraws / 3);
}

TEST(DesktopAnimation, NothingIsDrawnWhileNothingHappens) {
  SwitchOnTheDesktop desktop;
  ASSERT_NE(desktop.host, nullptr);
  // Presenting a window brings the server's upload completions back: they are no reason to
  // draw again, or the loop would spin while a window shows.
  desktop.runFor(100ms);
  const std::uint64_t before = desktop.drawn->draws;
  desktop.runFor(300ms);
  EXPECT_LE(desktop.drawn->draws, before + 1);  // the picture a run of the loop starts with
}

TEST(DesktopAnimation, AGroupThatAnimatesNothingWakesNoFramesButCompletes) {
  SwitchOnTheDesktop desktop;
  ASSERT_NE(desktop.host, nullptr);
  bool completed = false;
  // Without implicit animation or an animator proxy the change is not animated.
  NSAnimationContext::runAnimationGroup(
      [&](NSAnimationContext& context) {
        context.setDuration(kToggleSeconds);
        desktop.button->backVw->layer()->setBorderWidth(5);
      },
      [&] { completed = true; });
  EXPECT_FALSE(desktop::nextAnimationFrame());
  const std::uint64_t before = desktop.drawn->draws;
  ASSERT_TRUE(desktop.runUntil([&] { return completed; }));
  // Far fewer than the frames of a group that moves something: the run's start, the completion.
  const double frames = x11::refreshRate(desktop.host->connection()) * kToggleSeconds;
  EXPECT_LT(static_cast<double>(desktop.drawn->draws - before), frames / 3);
}
