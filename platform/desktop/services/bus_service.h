#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>
#include <thread>

// What a service on the session bus stands on: a loop of its own on a thread of its own, a
// connection of its own and a name on the bus.

namespace desktop::services {

// A GLib main loop on a thread of its own, with a context of its own, so that what serves on
// the bus never touches anybody else's loop.
class LoopThread {
 public:
  LoopThread();
  // Stops the loop (also one that has not started yet) and waits for the thread.
  ~LoopThread();
  LoopThread(const LoopThread&) = delete;
  LoopThread& operator=(const LoopThread&) = delete;

  // Runs BODY on the thread with the loop's context as the thread's default; BODY calls run()
  // to serve until the thread is stopped.
  void start(std::function<void()> body);
  // On the thread: runs the loop until the thread is stopped.
  void run();

 private:
  GMainContext* context_;
  GMainLoop* loop_;
  std::thread thread_;
};

// A connection of its own to the bus at ADDRESS; one that ends does not end the program. Null
// (and ERROR set) when the bus cannot be reached.
GDBusConnection* connectToBus(const std::string& address, GError** error);

// Asks the bus for NAME without queueing for it; true when CONNECTION now has it.
bool ownBusName(GDBusConnection* connection, const std::string& name, int timeoutMs,
                GError** error);

}  // namespace desktop::services
