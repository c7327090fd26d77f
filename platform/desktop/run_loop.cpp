#include "platform/run_loop.h"

#include <chrono>
#include <ctime>
#include <thread>
#include <unordered_map>

#include "platform/desktop/host.h"
#include "platform/model/seam_host.h"
#include "platform/foundation/date_description.h"
#include "platform/model/dispatch_queue.h"

using namespace mac;

namespace {

// Where each live timer waits in the loop, so that invalidating it takes it out at once and the
// loop does not wake for it.
struct PendingTimers {
  std::unordered_map<const NSTimer*, desktop::TimerId> ids;
};

std::unordered_map<const NSTimer*, desktop::TimerId>& pendingTimers() {
  return desktop::Host::current().state<PendingTimers>().ids;
}

std::chrono::steady_clock::duration seconds(double value) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(value > 0 ? value : 0));
}

}  // namespace

// The main queue is the main thread's loop; the global queue is the host's background thread.
void mac::dispatch_async(dispatch_queue_t queue, dispatch_block_t block) {
  auto& host = desktop::Host::current();
  if (queue->isMain)
    desktop::post(host.loop(), std::move(block));
  else
    host.runInBackground(std::move(block));
}

void mac::dispatch_sync(dispatch_queue_t queue, dispatch_block_t block) {
  auto& host = desktop::Host::current();
  // On its own queue's thread a block runs at once, as the app only ever does there.
  if (!queue->isMain || host.isMainThread()) {
    block();
    return;
  }
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  desktop::post(host.loop(), [&] {
    block();
    std::lock_guard lock(mutex);
    finished = true;
    done.notify_one();
  });
  std::unique_lock lock(mutex);
  done.wait(lock, [&] { return finished; });
}

void NSThread::sleepForTimeInterval(double value) {
  std::this_thread::sleep_for(seconds(value));
}

void mac::performSelectorAfterDelay(const Id& target, const std::string& selector,
                                    const Id& argument, double delay) {
  desktop::addTimer(desktop::Host::current().loop(), seconds(delay),
                    [target, selector, argument] { target->performSelector(selector, argument); });
}

void model::SeamHost::scheduleTimer(const std::shared_ptr<NSTimer>& timer, double interval,
                                       std::function<void()> fire) {
  const NSTimer* waiting = timer.get();
  pendingTimers()[waiting] = desktop::addTimer(desktop::Host::current().loop(), seconds(interval),
                                               [waiting, fire = std::move(fire)] {
                                                 pendingTimers().erase(waiting);
                                                 fire();
                                               });
}

void model::SeamHost::cancelTimer(NSTimer& timer) {
  auto pending = pendingTimers().find(&timer);
  if (pending == pendingTimers().end()) return;
  desktop::cancelTimer(desktop::Host::current().loop(), pending->second);  // lets this timer go
  pendingTimers().erase(pending);
}

std::string mac::currentDateDescription() {
  return model::dateDescription(std::time(nullptr));
}
