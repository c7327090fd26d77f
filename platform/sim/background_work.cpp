#include "platform/sim/background_work.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sim/process.h"
#include "platform/sim/virtual_clock.h"
#include "platform/sim/world.h"

namespace sim {
namespace {

// Unwinds a sleeping block whose process has ended.
struct Abandoned {};

struct Worker {
  enum class State { running, sleeping, done };

  Worker(World& world, bool synchronous) : world(world), synchronous(synchronous) {}

  World& world;
  bool synchronous;
  std::mutex mutex;
  std::condition_variable changed;
  State state = State::running;
  bool abandoned = false;
  std::thread thread;

  // From the main thread: lets the worker run until it sleeps or ends.
  void runUntilItWaits() {
    std::unique_lock lock(mutex);
    state = State::running;
    changed.notify_all();
    changed.wait(lock, [this] { return state != State::running; });
    if (state == State::done) {
      lock.unlock();
      thread.join();
    }
  }
};

thread_local Worker* currentWorker = nullptr;

// The workers asleep when the app's process ends are woken to unwind, so that their threads end.
struct SleepingWorkers {
  std::vector<std::shared_ptr<Worker>> workers;
  ~SleepingWorkers() {
    for (auto& worker : workers) {
      if (worker->state != Worker::State::sleeping) continue;
      worker->abandoned = true;
      worker->runUntilItWaits();
    }
  }
};

}  // namespace

void runInBackground(World& world, std::function<void()> block, bool synchronous) {
  auto worker = std::make_shared<Worker>(world, synchronous);
  {
    std::unique_lock lock(worker->mutex);
    worker->thread = std::thread([worker = worker.get(), block = std::move(block)] {
      currentWorker = worker;
      try {
        block();
      } catch (const Abandoned&) {
      }
      std::lock_guard done(worker->mutex);
      worker->state = Worker::State::done;
      worker->changed.notify_all();
    });
    worker->changed.wait(lock, [&] { return worker->state != Worker::State::running; });
  }
  if (worker->state == Worker::State::done) {
    worker->thread.join();
    return;
  }
  world.process().state<SleepingWorkers>().workers.push_back(worker);
}

bool onBackgroundThread() {
  return currentWorker != nullptr;
}

void sleepInBackground(double seconds) {
  Worker& worker = *currentWorker;
  if (worker.synchronous) {
    // The main thread waits for the whole block: it sleeps along.
    worker.world.clock().block(seconds);
    return;
  }
  worker.world.clock().schedule(seconds, [&worker] { worker.runUntilItWaits(); });
  std::unique_lock lock(worker.mutex);
  worker.state = Worker::State::sleeping;
  worker.changed.notify_all();
  worker.changed.wait(lock, [&worker] { return worker.state == Worker::State::running; });
  if (worker.abandoned) throw Abandoned{};
}

}  // namespace sim
