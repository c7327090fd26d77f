#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/event_loop.h"
#include "platform/model/process_store.h"

namespace desktop {

// What the desktop host keeps for the app's process: the connection to the X server of the
// desktop it runs on, the main thread's loop, and the one thread of the global queue.
class Host {
 public:
  // Connects to DISPLAY (null: $DISPLAY); none when no server answers.
  static std::unique_ptr<Host> open(const char* display = nullptr);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The host of the running process, made current by open and no longer once it ends.
  static Host& current();

  x11::Connection& connection() { return *connection_; }
  x11::EventLoop& loop() { return *loop_; }
  bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

  // Runs BLOCK off the main thread, blocks one after another.
  void runInBackground(std::function<void()> block);

  // What one part of the host keeps for the process: made on first use, gone with the host
  // (newest first, before its connection).
  template <class T>
  T& state() {
    return states_.state<T>();
  }

 private:
  explicit Host(std::unique_ptr<x11::Connection> connection);
  void serveBackground();

  std::unique_ptr<x11::Connection> connection_;
  std::unique_ptr<x11::EventLoop> loop_;
  std::thread::id mainThread_;
  std::mutex backgroundMutex_;
  std::condition_variable backgroundChanged_;
  std::deque<std::function<void()>> background_;
  bool stopping_ = false;
  std::thread backgroundThread_;
  model::ProcessStore states_;
};

}  // namespace desktop
