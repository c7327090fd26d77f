#include <gtest/gtest.h>

#include "platform/model/host_contract.h"
#include "platform/run_loop.h"

// The model asks its host for everything through the installed contract.

namespace {

// A model call made before any host has started stops the program saying why, rather than
// following a null pointer.
TEST(HostContractDeathTest, AModelCallBeforeAHostIsInstalledStopsWithAMessage) {
  // Run in a fresh process: other tests of this program have installed the simulated Mac's.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(mac::NSTimer::scheduledTimerWithTimeInterval(1, nullptr, "fire", nullptr, false),
               "no host installed");
}

}  // namespace
