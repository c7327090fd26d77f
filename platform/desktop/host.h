#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <typeindex>
#include <unordered_map>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/event_loop.h"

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
  // (before its connection).
  template <class T>
  T& state() {
    auto& slot = states_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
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
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

}  // namespace desktop
