#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ns_object.h"

namespace mac {

// Dispatch queues. The only queues are the main queue and the global queue of default
// quality of service.
struct DispatchQueue;
using dispatch_queue_t = DispatchQueue*;
using dispatch_block_t = std::function<void()>;

inline constexpr long QOS_CLASS_DEFAULT = 0x15;

dispatch_queue_t dispatch_get_main_queue();
dispatch_queue_t dispatch_get_global_queue(long qualityOfService, unsigned long flags);
void dispatch_async(dispatch_queue_t queue, dispatch_block_t block);
void dispatch_sync(dispatch_queue_t queue, dispatch_block_t block);

class NSThread {
 public:
  // Blocks the calling thread; the clock goes on meanwhile.
  static void sleepForTimeInterval(double seconds);
};

// Sends `selector` with `argument` to `target` on the main run loop after `delay` seconds
// (performSelector:withObject:afterDelay:). The target is kept alive until then.
void performSelectorAfterDelay(const Id& target, const std::string& selector, const Id& argument,
                               double delay);

// A timer on the main run loop; it keeps its target alive until it fires or is invalidated.
class NSTimer : public NSObject {
 public:
  NSTimer();
  ~NSTimer() override;

  static std::shared_ptr<NSTimer> scheduledTimerWithTimeInterval(double interval, const Id& target,
                                                                 const std::string& selector,
                                                                 const Id& userInfo, bool repeats);
  void invalidate();

  // What the timer keeps (its target, selector and interval); the model defines it.
  struct State;

 private:
  void fire();

  std::unique_ptr<State> state_;
};

// The current date's default description ("2026-12-18 14:13:20 +0000"), on the host's clock.
std::string currentDateDescription();

}  // namespace mac
