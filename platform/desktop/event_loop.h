#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace desktop {

using Clock = std::chrono::steady_clock;
using TimerId = std::uint64_t;

// What a display server's connection gives the loop it feeds: the descriptor its events arrive
// on; before each wait, sending what it has queued and telling whether it already holds events
// read from that descriptor (which would not wake the wait); and handing its events to their
// listeners, true when any reached one.
struct EventSource {
  int descriptor = -1;
  std::function<bool()> prepareToWait;
  std::function<bool()> dispatch;
};

// The main thread's loop on a real clock: it sleeps until its event source has something, a
// watched descriptor can be read, a timer is due or another thread posts work, and then runs
// that on the main thread. With nothing due it does not wake at all.
struct EventLoop {
  std::optional<EventSource> source;
  std::multimap<Clock::time_point, std::pair<TimerId, std::function<void()>>> timers;
  TimerId lastTimerId = 0;
  std::map<int, std::function<void()>> watched;
  int wakeRead = -1;  // a pipe other threads write to, to end the wait
  int wakeWrite = -1;
  std::mutex postedMutex;
  std::vector<std::function<void()>> posted;
  bool stopped = false;

  EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;
  ~EventLoop();
};

// The display's events come through SOURCE from now on.
void setEventSource(EventLoop& loop, EventSource source);

// Runs ACTION on the loop once DELAY has passed; timers due at the same moment run in the
// order they were added.
TimerId addTimer(EventLoop& loop, Clock::duration delay, std::function<void()> action);
void cancelTimer(EventLoop& loop, TimerId id);

// From any thread: runs ACTION on the loop's thread, after what it is running.
void post(EventLoop& loop, std::function<void()> action);

// Calls READABLE on the loop each time DESCRIPTOR can be read (the console's input).
void watchDescriptor(EventLoop& loop, int descriptor, std::function<void()> readable);
void unwatchDescriptor(EventLoop& loop, int descriptor);

// Waits for the next thing to do (no longer than UNTIL) and does everything then due: the
// source's events, the timers, the posted work, the readable descriptors. False when it did
// none of these: only UNTIL came.
bool runOnce(EventLoop& loop, std::optional<Clock::time_point> until = std::nullopt);
// Runs until stop() is called from the loop.
void run(EventLoop& loop);
void stop(EventLoop& loop);

// What poll() takes for waiting until DEADLINE (none: -1, as long as it takes).
int pollTimeout(std::optional<Clock::time_point> deadline);

}  // namespace desktop
