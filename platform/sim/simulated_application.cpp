/*
 * Keeps an application's hidden state; hide, unhide and the user's own action all pass through
 * request, which refuses them after the application has quit.
 */
#include "platform/sim/simulated_application.h"

#include "platform/sim/world.h"

using namespace mac;

namespace sim {

SimulatedApplication::SimulatedApplication(std::optional<std::string> name,
                                           NSApplicationActivationPolicy policy, bool hidden)
    : name_(std::move(name)), policy_(policy), hidden_(hidden) {}

bool SimulatedApplication::hide() {
  recordActivity("hide " + name_.value_or("(unnamed)"));
  // Counted before request can refuse it.
  ++hideRequests_;
  return request(true);
}

bool SimulatedApplication::unhide() {
  recordActivity("unhide " + name_.value_or("(unnamed)"));
  ++unhideRequests_;
  return request(false);
}

void SimulatedApplication::setHiddenByUser(bool hidden) {
  request(hidden);
}

bool SimulatedApplication::request(bool hidden) {
  if (!running_) return false;
  // Repeating the current state succeeds but records no event.
  if (hidden != hidden_) recordEvent("apps", hidden ? "hidden" : "shown", name_);
  hidden_ = hidden;
  return true;
}

}  // namespace sim
