#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/desktop/event_loop.h"
#include "platform/model/process_store.h"

namespace desktop {

// What the desktop host keeps for the app's process, whatever display protocol it runs on: the
// main thread's loop (which the display's part feeds), the one thread of the global queue and
// the state of each part.
class Host {
 public:
  // The host of the process, with the desktop's services; the display's part starts it.
  static std::unique_ptr<Host> start();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The host of the running process, made current by open and no longer once it ends.
  static Host& current();

  EventLoop& loop() { return loop_; }
  bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

  // Runs BLOCK off the main thread, blocks one after another.
  void runInBackground(std::function<void()> block);

  // What one part of the host keeps for the process: made on first use, gone with the host
  // (newest first, before the display's connection).
  template <class T>
  T& state() {
    return states_.state<T>();
  }

 private:
  Host();
  void serveBackground();

  EventLoop loop_;
  std::thread::id mainThread_;
  std::mutex backgroundMutex_;
  std::condition_variable backgroundChanged_;
  std::deque<std::function<void()>> background_;
  bool stopping_ = false;
  std::thread backgroundThread_;
  model::ProcessStore states_;
};

}  // namespace desktop
