#include "platform/desktop/event_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace desktop {

EventLoop::EventLoop() {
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

void setEventSource(EventLoop& loop, EventSource source) {
  loop.source = std::move(source);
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

int pollTimeout(std::optional<Clock::time_point> deadline) {
  if (!deadline) return -1;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
  if (left.count() <= 0) return 0;
  return left.count() > 1'000'000'000 ? 1'000'000'000 : static_cast<int>(left.count());
}

namespace {

struct WaitResult {
  bool sourceEvents = false;          // the event source has events to dispatch
  std::vector<int> readyDescriptors;  // the watched ones that can be read without blocking
};

// Sleeps in poll until the source has events, a watched descriptor can be read, another thread
// posts or DEADLINE passes. Events the source has already read would not wake poll; the other
// descriptors are still looked at, so that a stream of events cannot starve them.
WaitResult waitForWork(EventLoop& loop, std::optional<Clock::time_point> deadline) {
  WaitResult result;
  const bool queued = loop.source && loop.source->prepareToWait();
  std::vector<pollfd> descriptors{{loop.wakeRead, POLLIN, 0}};
  if (loop.source) descriptors.push_back({loop.source->descriptor, POLLIN, 0});
  const std::size_t firstWatched = descriptors.size();
  for (const auto& [descriptor, readable] : loop.watched)
    descriptors.push_back({descriptor, POLLIN, 0});
  for (;;) {
    int ready = poll(descriptors.data(), descriptors.size(), queued ? 0 : pollTimeout(deadline));
    if (ready >= 0) break;
    if (errno != EINTR) return result;
  }
  result.sourceEvents = queued || (loop.source && descriptors[1].revents != 0);
  for (std::size_t i = firstWatched; i < descriptors.size(); ++i)
    if (descriptors[i].revents != 0) result.readyDescriptors.push_back(descriptors[i].fd);
  return result;
}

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
  WaitResult result = waitForWork(loop, deadline);

  // Only events someone listens to count: drawing a window brings events back that none does.
  bool handled = result.sourceEvents && loop.source->dispatch();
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

}  // namespace desktop
