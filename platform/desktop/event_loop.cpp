#include "platform/desktop/event_loop.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "platform/desktop/x11/event_wait.h"

namespace x11 {

EventLoop::EventLoop(Connection& connection) : connection(connection) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error("cannot make the event loop's wake-up pipe");
  wakeRead = ends[0];
  wakeWrite = ends[1];
}

EventLoop::~EventLoop() {
  close(wakeRead);
  close(wakeWrite);
}

TimerId addTimer(EventLoop& loop, Clock::duration delay, std::function<void()> action) {
  TimerId id = ++loop.lastTimerId;
  loop.timers.emplace(Clock::now() + delay, std::make_pair(id, std::move(action)));
  return id;
}

void cancelTimer(EventLoop& loop, TimerId id) {
  std::erase_if(loop.timers, [id](const auto& entry) { return entry.second.first == id; });
}

void post(EventLoop& loop, std::function<void()> action) {
  {
    std::lock_guard lock(loop.postedMutex);
    loop.posted.push_back(std::move(action));
  }
  char byte = 1;
  (void)!write(loop.wakeWrite, &byte, 1);  // a full pipe already wakes the loop
}

void watchDescriptor(EventLoop& loop, int descriptor, std::function<void()> readable) {
  loop.watched[descriptor] = std::move(readable);
}

void unwatchDescriptor(EventLoop& loop, int descriptor) {
  loop.watched.erase(descriptor);
}

namespace {

bool runPosted(EventLoop& loop) {
  char drained[64];
  while (read(loop.wakeRead, drained, sizeof drained) > 0) {
  }
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(loop.postedMutex);
    work.swap(loop.posted);
  }
  for (auto& action : work) action();
  return !work.empty();
}

bool runDueTimers(EventLoop& loop) {
  // Only the timers due now: one that adds a timer with no delay does not starve the loop.
  auto now = Clock::now();
  std::vector<TimerId> due;
  for (auto entry = loop.timers.begin(); entry != loop.timers.end() && entry->first <= now; ++entry)
    due.push_back(entry->second.first);
  for (TimerId id : due) {
    auto entry = std::find_if(loop.timers.begin(), loop.timers.end(),
                              [id](const auto& timer) { return timer.second.first == id; });
    if (entry == loop.timers.end()) continue;  // cancelled by an earlier one
    auto action = std::move(entry->second.second);
    loop.timers.erase(entry);
    action();
  }
  return !due.empty();
}

}  // namespace

bool runOnce(EventLoop& loop, std::optional<Clock::time_point> until) {
  std::optional<Clock::time_point> deadline = until;
  if (!loop.timers.empty())
    deadline =
        deadline ? std::min(*deadline, loop.timers.begin()->first) : loop.timers.begin()->first;
  std::vector<int> descriptors{loop.wakeRead};
  for (const auto& [descriptor, readable] : loop.watched) descriptors.push_back(descriptor);
  WaitResult result = waitForEvents(loop.connection, deadline, descriptors);

  // Only events someone listens to count: drawing a window brings events back that none does.
  bool handled = result.xEvents && dispatchPendingEvents(loop.connection);
  handled = runDueTimers(loop) || handled;
  handled = runPosted(loop) || handled;
  for (int descriptor : result.readyDescriptors) {
    auto watcher = loop.watched.find(descriptor);
    if (watcher == loop.watched.end()) continue;
    auto readable = watcher->second;  // may unwatch itself
    readable();
    handled = true;
  }
  return handled;
}

void run(EventLoop& loop) {
  loop.stopped = false;
  while (!loop.stopped) runOnce(loop);
}

void stop(EventLoop& loop) {
  loop.stopped = true;
}

}  // namespace x11
