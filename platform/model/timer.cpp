/*
 * Runs timers on the host's scheduler, one shot at a time. The closure given to the host holds the
 * timer, and a repeating timer is kept going by fire asking for the next shot.
 */
#include "platform/model/host_contract.h"
#include "platform/run_loop.h"

namespace mac {

struct NSTimer::State {
  double interval = 0;
  Id target;
  std::string selector;
  bool repeats = false;
  bool valid = true;
};

NSTimer::NSTimer() : state_(std::make_unique<State>()) {}
NSTimer::~NSTimer() = default;

std::shared_ptr<NSTimer> NSTimer::scheduledTimerWithTimeInterval(double interval, const Id& target,
                                                                 const std::string& selector,
                                                                 const Id&, bool repeats) {
  auto timer = std::make_shared<NSTimer>();
  timer->state_->interval = interval;
  timer->state_->target = target;
  timer->state_->selector = selector;
  timer->state_->repeats = repeats;
  model::hostContract().scheduleTimer(timer, interval, [timer] { timer->fire(); });
  return timer;
}

// A repeating timer is scheduled again before its target hears it, so that the target may
// invalidate it.
void NSTimer::fire() {
  // Covers a shot that still arrives after invalidate.
  if (!state_->valid) return;
  // This copy keeps the target for the message below, since invalidate clears the stored one.
  auto target = state_->target;
  if (state_->repeats) {
    auto timer = self_ptr(this);
    // The next delay counts from this firing: with an interval of 2, a shot at 2.5 seconds asks
    // for the next at 4.5.
    model::hostContract().scheduleTimer(timer, state_->interval, [timer] { timer->fire(); });
  } else {
    invalidate();
  }
  target->performSelector(state_->selector, shared_from_this());
}

void NSTimer::invalidate() {
  state_->valid = false;
  state_->target.reset();
  model::hostContract().cancelTimer(*this);
}

}  // namespace mac
