#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace sim {

// The virtual clock and the tasks scheduled on the app's main run loop (timers, delayed performs,
// the dispatch queues). Time moves only when the world says so, or when the main thread sleeps.
class VirtualClock {
 public:
  using TaskId = std::uint64_t;

  double now() const { return static_cast<double>(now_) / kTicksPerSecond; }

  // Schedules `task` to run `delay` seconds from now; tasks due at the same time run in the
  // order they were scheduled.
  TaskId schedule(double delay, std::function<void()> task);
  void cancel(TaskId task);
  // Drops every pending task: the process that scheduled them has ended.
  void cancelAll();

  // Runs every task that is due, including those the tasks schedule for now.
  void runDueTasks();
  // Moves the clock forward to now + seconds, running the tasks that fall due on the way.
  void advance(double seconds);
  // The main thread blocks: the clock moves on, and nothing runs meanwhile.
  void block(double seconds) { now_ += ticks(seconds); }

  bool hasPendingTasks() const { return !tasks_.empty(); }

 private:
  // Runs the earliest task if it is due by `limit`; false when none is.
  bool runNextTaskDueBy(std::int64_t limit);
  // The clock counts microseconds, so that sums of waits land exactly on due times.
  static constexpr std::int64_t kTicksPerSecond = 1'000'000;
  static std::int64_t ticks(double seconds);

  std::int64_t now_ = 0;
  TaskId nextId_ = 1;
  // Ordered by due time, then by scheduling order.
  std::map<std::pair<std::int64_t, TaskId>, std::function<void()>> tasks_;
  std::map<TaskId, std::int64_t> dueTimes_;
};

}  // namespace sim
