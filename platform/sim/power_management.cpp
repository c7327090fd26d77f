/*
 * Works out whether the display sleeps from the caller's clock; no timer runs here. The state is
 * the start of the idle time, the assertions held, and a flag that keeps a sleeping display asleep
 * until input. Creating, releasing and user activity adjust these, and displayAsleep derives the
 * answer for a given time, so callers must pass times from the same clock.
 */
#include "platform/sim/power_management.h"

namespace sim {

namespace {
constexpr const char* kPreventUserIdleDisplaySleep = "PreventUserIdleDisplaySleep";
// The other assertion types a Mac knows; they change nothing of the display here.
constexpr const char* kKnownTypes[] = {kPreventUserIdleDisplaySleep, "PreventUserIdleSystemSleep",
                                       "PreventSystemSleep", "NoIdleSleepAssertion",
                                       "NoDisplaySleepAssertion"};

bool isKnownType(const std::string& type) {
  for (const char* known : kKnownTypes) {
    if (type == known) return true;
  }
  return false;
}
}  // namespace

mac::IOReturn PowerManagement::createAssertion(const std::string& type,
                                               mac::IOPMAssertionLevel level,
                                               const std::string& name, mac::IOPMAssertionID& id,
                                               double now) {
  if (!isKnownType(type) ||
      (level != mac::kIOPMAssertionLevelOn && level != mac::kIOPMAssertionLevelOff)) {
    return mac::kIOReturnBadArgument;
  }
  // An assertion taken while the display sleeps does not wake it; one taken while it is on
  // keeps it on from now.
  if (displayAsleep(now)) sleepsUntilInput_ = true;
  assertions_.emplace(nextID_, Assertion{type, name});
  // The id given out is the key just stored, and the counter moves on, so a released id is not
  // handed out again at once.
  id = nextID_++;
  return mac::kIOReturnSuccess;
}

mac::IOReturn PowerManagement::releaseAssertion(mac::IOPMAssertionID id, double now) {
  auto found = assertions_.find(id);
  if (found == assertions_.end()) return mac::kIOReturnBadArgument;
  const bool wasPreventing = preventsIdleDisplaySleep();
  assertions_.erase(found);
  // Idle time restarts only when the last preventing assertion goes. Idle since 0 and released at
  // 1000, the display would otherwise sleep at once; now it sleeps at 1600. Releasing one of two
  // changes nothing.
  if (wasPreventing && !preventsIdleDisplaySleep()) idleSince_ = now;
  return mac::kIOReturnSuccess;
}

void PowerManagement::releaseAll(double now) {
  const bool wasPreventing = preventsIdleDisplaySleep();
  assertions_.clear();
  if (wasPreventing) idleSince_ = now;
}

void PowerManagement::noteUserActivity(double now) {
  idleSince_ = now;
  // Input is the only thing that clears this flag; releasing assertions leaves it set.
  sleepsUntilInput_ = false;
}

bool PowerManagement::preventsIdleDisplaySleep() const {
  for (const auto& [id, assertion] : assertions_) {
    if (assertion.type == kPreventUserIdleDisplaySleep) return true;
  }
  return false;
}

bool PowerManagement::displayAsleep(double now) const {
  // The flag wins over any assertion held. Without it, a limit of 600 means awake at 599 idle
  // seconds and asleep at exactly 600.
  return sleepsUntilInput_ ||
         (!preventsIdleDisplaySleep() && now - idleSince_ >= displaySleepAfter_);
}

nlohmann::json PowerManagement::state(double now) const {
  // Made an array explicitly, so that holding no assertions gives [] and not null.
  nlohmann::json assertions = nlohmann::json::array();
  for (const auto& [id, assertion] : assertions_) {
    assertions.push_back({{"id", id}, {"type", assertion.type}, {"name", assertion.name}});
  }
  return {{"displaySleepAfter", displaySleepAfter_},
          {"displayAsleep", displayAsleep(now)},
          {"assertions", assertions}};
}

}  // namespace sim
