#include "platform/sim/virtual_clock.h"

#include <cmath>

namespace sim {

std::int64_t VirtualClock::ticks(double seconds) {
  return seconds > 0 ? std::llround(seconds * kTicksPerSecond) : 0;
}

VirtualClock::TaskId VirtualClock::schedule(double delay, std::function<void()> task) {
  const TaskId id = nextId_++;
  const std::int64_t due = now_ + ticks(delay);
  tasks_.emplace(std::make_pair(due, id), std::move(task));
  dueTimes_[id] = due;
  return id;
}

void VirtualClock::cancel(TaskId task) {
  auto found = dueTimes_.find(task);
  if (found == dueTimes_.end()) return;
  tasks_.erase({found->second, task});
  dueTimes_.erase(found);
}

void VirtualClock::cancelAll() {
  tasks_.clear();
  dueTimes_.clear();
}

bool VirtualClock::runNextTaskDueBy(std::int64_t limit) {
  if (tasks_.empty()) return false;
  auto first = tasks_.begin();
  if (first->first.first > limit) return false;
  const auto [due, id] = first->first;
  auto task = std::move(first->second);
  tasks_.erase(first);
  dueTimes_.erase(id);
  if (due > now_) now_ = due;
  task();
  return true;
}

void VirtualClock::runDueTasks() {
  while (runNextTaskDueBy(now_)) {
  }
}

void VirtualClock::advance(double seconds) {
  const std::int64_t target = now_ + ticks(seconds);
  while (runNextTaskDueBy(target)) {
  }
  if (target > now_) now_ = target;
}

}  // namespace sim
