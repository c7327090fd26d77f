#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sim {

// The app's main thread. The world (a test or the console) hands it work and waits until it is
// idle again, so exactly one of the two runs at any time. Blocking calls of the app, such as a
// modal alert, keep serving work from inside (serveUntil) until they are answered; the world
// then regains control while the app is still inside the call, as on a Mac.
class MainThread {
 public:
  // `idleWork` runs on the main thread before it goes idle each time (due timers and queues).
  explicit MainThread(std::function<void()> idleWork);
  ~MainThread();
  MainThread(const MainThread&) = delete;
  MainThread& operator=(const MainThread&) = delete;

  // From the world: runs `work` on the main thread and returns when the thread is idle again.
  void run(std::function<void()> work);
  // From the main thread: serves work until `done` is true after a work item.
  void serveUntil(const std::function<bool()>& done);
  bool isMainThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void loop();
  // Waits for the next work item; marks the thread idle first.
  std::function<void()> nextWork(std::unique_lock<std::mutex>& lock);

  std::function<void()> idleWork_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> work_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace sim
