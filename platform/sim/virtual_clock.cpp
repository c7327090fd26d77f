/*
 * Runs scheduled callbacks, the earliest permitted one first, on a clock that moves only through
 * these calls. Two maps are kept in step: tasks_ holds the work sorted by due time and id, and
 * dueTimes_ gives the due time needed to find a task by its id. runDueTasks, advance and block
 * share runNextTaskDueBy and differ in the limit and in which tasks may run.
 */
#include "platform/sim/virtual_clock.h"

#include <cmath>

namespace sim {

std::int64_t VirtualClock::ticks(double seconds) {
  return seconds > 0 ? std::llround(seconds * kTicksPerSecond) : 0;
}

VirtualClock::TaskId VirtualClock::add(double delay, Task task) {
  const TaskId id = nextId_++;
  const std::int64_t due = now_ + ticks(delay);
  tasks_.emplace(std::make_pair(due, id), std::move(task));
  dueTimes_[id] = due;
  return id;
}

VirtualClock::TaskId VirtualClock::schedule(double delay, std::function<void()> task,
                                            TaskModes modes) {
  return add(delay, Task{std::move(task), modes, false});
}

VirtualClock::TaskId VirtualClock::scheduleForSystem(double delay, std::function<void()> task) {
  return add(delay, Task{std::move(task), TaskModes::common, true});
}

void VirtualClock::cancel(TaskId task) {
  auto found = dueTimes_.find(task);
  if (found == dueTimes_.end()) return;
  tasks_.erase({found->second, task});
  dueTimes_.erase(found);
}

void VirtualClock::cancelAll() {
  for (auto task = tasks_.begin(); task != tasks_.end();) {
    if (task->second.system) {
      ++task;
      continue;
    }
    dueTimes_.erase(task->first.second);
    task = tasks_.erase(task);
  }
}

bool VirtualClock::mayRun(const Task& task) const {
  return task.system || task.modes == TaskModes::common || mode_ == Mode::defaultMode;
}

bool VirtualClock::runNextTaskDueBy(std::int64_t limit, bool systemOnly) {
  auto next = tasks_.begin();
  // A task that may not run now is passed over but stays queued, so later ones can overtake it.
  while (next != tasks_.end() && next->first.first <= limit &&
         !(systemOnly ? next->second.system : mayRun(next->second))) {
    ++next;
  }
  if (next == tasks_.end() || next->first.first > limit) return false;
  const auto [due, id] = next->first;
  // The task leaves both maps before it runs, so it may schedule, cancel or call cancelAll without
  // disturbing this step.
  auto task = std::move(next->second.run);
  tasks_.erase(next);
  dueTimes_.erase(id);
  if (due > now_) now_ = due;
  ++tasksRun_;
  task();
  return true;
}

std::optional<double> VirtualClock::secondsUntilNextTask() const {
  if (tasks_.empty()) return std::nullopt;
  const std::int64_t due = tasks_.begin()->first.first;
  return due > now_ ? static_cast<double>(due - now_) / kTicksPerSecond : 0.0;
}

void VirtualClock::runDueTasks() {
  while (runNextTaskDueBy(now_)) {
  }
}

void VirtualClock::block(double seconds) {
  const std::int64_t target = now_ + ticks(seconds);
  while (runNextTaskDueBy(target, true)) {
  }
  // App tasks that fell due meanwhile stay queued: block(2) at 0 with one due at 1 leaves the
  // clock at 2, and a later runDueTasks runs it then if the mode allows.
  now_ = target;
}

void VirtualClock::advance(double seconds) {
  const std::int64_t target = now_ + ticks(seconds);
  while (runNextTaskDueBy(target)) {
  }
  // A task may itself have moved the clock past the target, and time must not go back.
  if (target > now_) now_ = target;
}

}  // namespace sim
