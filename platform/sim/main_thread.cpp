/*
 * Runs queued work on one thread and lets the caller wait for idleness. The loop and serveUntil
 * share nextWork, so a blocking call nested in a work item can also mark the thread idle and
 * release run.
 */
#include "platform/sim/main_thread.h"

namespace sim {

MainThread::MainThread(std::function<void()> idleWork)
    : idleWork_(std::move(idleWork)), thread_([this] { loop(); }) {}

MainThread::~MainThread() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that the thread cannot miss it between testing its condition and going
    // to sleep.
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void MainThread::run(std::function<void()> work) {
  if (isMainThread()) {  // already on the main thread: run it in place
    work();
    return;
  }
  std::unique_lock lock(mutex_);
  work_.push_back(std::move(work));
  busy_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return !busy_; });
}

std::function<void()> MainThread::nextWork(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    if (!work_.empty()) {
      auto work = std::move(work_.front());
      work_.pop_front();
      return work;
    }
    // Idle work runs unlocked, because it may itself serve work and take this mutex.
    lock.unlock();
    if (idleWork_) idleWork_();
    lock.lock();
    if (!work_.empty()) continue;  // the idle work may have queued more
    // Tested only with an empty queue, so work already queued still runs before the thread stops.
    if (stopping_) return nullptr;
    busy_ = false;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !work_.empty() || stopping_; });
    if (work_.empty()) return nullptr;
  }
}

void MainThread::loop() {
  for (;;) {
    std::unique_lock lock(mutex_);
    auto work = nextWork(lock);
    lock.unlock();
    if (!work) return;
    work();
  }
}

void MainThread::serveUntil(const std::function<bool()>& done) {
  while (!done()) {
    std::unique_lock lock(mutex_);
    auto work = nextWork(lock);
    lock.unlock();
    if (!work) return;  // the world is going away
    work();
  }
}

}  // namespace sim
