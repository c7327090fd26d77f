#include <gtest/gtest.h>

#include <memory>

#include "platform/bundle.h"
#include "platform/storyboard.h"
#include "tests/support/app_world.h"

namespace {

using namespace mac;

// The app asks for its main storyboard as it starts and again for its popover: one launch
// reads the file once, the next launch reads it afresh.
TEST(Storyboard, ALaunchReadsEachStoryboardOnce) {
  AppWorld world;
  world->launchApp();
  std::weak_ptr<NSStoryboard> first;
  world->act([&] {
    auto once = NSStoryboard::storyboardWithName("Main", NSBundle::mainBundle());
    auto again = NSStoryboard::storyboardWithName("Main", NSBundle::mainBundle());
    ASSERT_TRUE(once);
    EXPECT_EQ(once, again);
    first = once;
  });
  world.relaunch();
  EXPECT_TRUE(first.expired());
  world->act(
      [&] { EXPECT_TRUE(NSStoryboard::storyboardWithName("Main", NSBundle::mainBundle())); });
}

}  // namespace
