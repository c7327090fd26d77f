#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace sim {

// The virtual clock and the tasks scheduled on the app's main run loop (timers, delayed performs,
// the dispatch queues), and the system's own timed work. Time moves only when the world says
// so, or when the main thread sleeps.
class VirtualClock {
 public:
  using TaskId = std::uint64_t;

  // The mode the main run loop runs in: tracking a menu and running a modal session each have
  // their own.
  enum class Mode { defaultMode, eventTracking, modalPanel };
  // The modes a task of the app runs in: timers and delayed performs in the default mode only,
  // the main queue in every mode.
  enum class TaskModes { defaultOnly, common };

  // Runs the main run loop in `mode` while it exists, then in the mode before.
  class ModeScope {
   public:
    ModeScope(VirtualClock& loop, Mode mode)
        : loop_(loop), previous_(std::exchange(loop.mode_, mode)) {}
    ~ModeScope() { loop_.mode_ = previous_; }
    ModeScope(const ModeScope&) = delete;
    ModeScope& operator=(const ModeScope&) = delete;

   private:
    VirtualClock& loop_;
    Mode previous_;
  };

  double now() const { return static_cast<double>(now_) / kTicksPerSecond; }
  Mode mode() const { return mode_; }

  // Schedules a task of the app's process to run `delay` seconds from now; tasks due at the
  // same time run in the order they were scheduled.
  TaskId schedule(double delay, std::function<void()> task, TaskModes modes = TaskModes::common);
  // Schedules work of the system itself (another process): it runs whatever mode the app's run
  // loop is in, and outlives the app's process.
  TaskId scheduleForSystem(double delay, std::function<void()> task);
  void cancel(TaskId task);
  // Drops every pending task of the app: the process that scheduled them has ended.
  void cancelAll();

  // Runs every task that is due and may run in the current mode, including those the tasks
  // schedule for now.
  void runDueTasks();
  // Moves the clock forward to now + seconds, running the tasks that fall due on the way.
  void advance(double seconds);
  // The main thread blocks: the clock moves on, and nothing of the app runs meanwhile; the
  // system's own work goes on.
  void block(double seconds);

  // Seconds from now until the earliest task is due (0 when one is overdue); nothing when none
  // is scheduled.
  std::optional<double> secondsUntilNextTask() const;
  // How many tasks have run so far.
  std::uint64_t tasksRun() const { return tasksRun_; }

 private:
  struct Task {
    std::function<void()> run;
    TaskModes modes;
    bool system;
  };

  // Runs the earliest task that may run now if it is due by `limit`; false when none is.
  bool runNextTaskDueBy(std::int64_t limit, bool systemOnly = false);
  bool mayRun(const Task& task) const;
  TaskId add(double delay, Task task);
  // The clock counts microseconds, so that sums of waits land exactly on due times.
  static constexpr std::int64_t kTicksPerSecond = 1'000'000;
  static std::int64_t ticks(double seconds);

  std::int64_t now_ = 0;
  Mode mode_ = Mode::defaultMode;
  TaskId nextId_ = 1;
  std::uint64_t tasksRun_ = 0;
  // Ordered by due time, then by scheduling order.
  std::map<std::pair<std::int64_t, TaskId>, Task> tasks_;
  std::map<TaskId, std::int64_t> dueTimes_;
};

}  // namespace sim
