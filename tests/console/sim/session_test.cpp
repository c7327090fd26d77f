#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <vector>

#include "console/console.h"
#include "console/line_input.h"
#include "console/session.h"
#include "console/sim/sim_driver.h"
#include "platform/sim/virtual_clock.h"
#include "tests/support/app_world.h"

// The console in real time: while nothing is typed it sleeps until the app's next task is due,
// and not at all while none is.

namespace {

using namespace std::chrono_literals;

// Input nobody types at: it tells how long the session asked to wait, then ends.
class UntypedInput : public LineInput {
 public:
  Next next(std::string&, std::optional<std::chrono::milliseconds> timeout) override {
    asked.push_back(timeout);
    return Next::ended;
  }
  std::vector<std::optional<std::chrono::milliseconds>> asked;
};

TEST(ConsoleSession, InRealTimeWaitsUntilTheNextTaskIsDueAndNotAtAllWhileNoneIs) {
  AppWorld world;
  std::ostringstream out;
  SimDriver driver(world.world());
  Console console(driver, out, {});
  console.start();
  world->wait(10);  // what the app does as it starts is over

  UntypedInput idle;
  runSession(console, idle, true);
  ASSERT_EQ(idle.asked.size(), 1u);
  EXPECT_EQ(idle.asked[0], std::nullopt);

  world->act([&] { world->clock().schedule(2.5, [] {}); });
  UntypedInput waiting;
  runSession(console, waiting, true);
  ASSERT_EQ(waiting.asked.size(), 1u);
  EXPECT_EQ(waiting.asked[0], std::optional(2500ms));

  UntypedInput script;
  runSession(console, script, false);  // simulated time stands still between commands
  EXPECT_EQ(script.asked[0], std::nullopt);
}

}  // namespace
