#pragma once

#include <gio/gio.h>

#include <functional>
#include <memory>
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

  GMainContext* context() const { return context_; }

 private:
  GMainContext* context_;
  GMainLoop* loop_;
  std::thread thread_;
};

// Runs an attempt (to reach a bus, say) on a loop's thread until it succeeds: at once, then
// after 0.1 s, 0.2 s, 0.4 s ... and every 2 s at most, so that a bus that is gone costs a wake-up
// now and then, never a busy loop.
class Retry {
 public:
  // ATTEMPT runs on the thread whose default context is CONTEXT; true when it succeeded.
  Retry(GMainContext* context, std::function<bool()> attempt);
  ~Retry();
  Retry(const Retry&) = delete;
  Retry& operator=(const Retry&) = delete;

  // On the thread: attempts now and goes on trying until an attempt succeeds.
  void start();

 private:
  void attempt();

  GMainContext* context_;
  std::function<bool()> attempt_;
  GSource* pending_ = nullptr;
  unsigned delayMs_ = 0;
};

// GLib's shared connection to the session bus (the one dconf's settings go through) ends the
// program when the bus closes. This keeps it from doing so, now and for every connection GLib
// shares after the bus has come back: it says when the bus is lost and takes it up again when
// it is there, so that the desktop's settings reach the new bus.
class SharedSessionBus {
 public:
  // REPORT hears of each loss, on a thread of the watch's own. Returns once the first attempt
  // to reach the bus has been made.
  explicit SharedSessionBus(std::function<void(const std::string& reason)> report);
  ~SharedSessionBus();
  SharedSessionBus(const SharedSessionBus&) = delete;
  SharedSessionBus& operator=(const SharedSessionBus&) = delete;

 private:
  bool takeUp();
  void closed(GError* error);

  const std::function<void(const std::string&)> report_;
  GDBusConnection* connection_ = nullptr;  // on the thread
  gulong closedHandler_ = 0;
  std::unique_ptr<Retry> retry_;
  LoopThread thread_;  // last: it ends before what it uses
};

// Whether the desktop's settings may ask GLib's shared connection for the bus now: false only
// while a SharedSessionBus knows the bus is gone, because dconf keeps a failure to connect for
// the rest of the process.
bool sharedSessionBusUsable();

// The session bus's address as the session gives it; never one that GLib would start (its
// autolaunch would leave a bus of the app's own behind). Empty when the session has none.
std::string sessionBusAddress();

// A connection of its own to the bus at ADDRESS; one that ends does not end the program. Null
// (and ERROR set) when the bus cannot be reached.
GDBusConnection* connectToBus(const std::string& address, GError** error);

// Asks the bus for NAME without queueing for it; true when CONNECTION now has it.
bool ownBusName(GDBusConnection* connection, const std::string& name, int timeoutMs,
                GError** error);

}  // namespace desktop::services
