/*
 * Runs bus work on a thread with a GLib context of its own and tracks whether GLib's shared
 * session-bus connection is usable. SharedSessionBus hands takeUp to a Retry, which repeats it on
 * the LoopThread until it succeeds; when the connection closes, the old one is released and the
 * Retry starts again. The outcome goes into one process-wide atomic flag, which other threads read
 * through sharedSessionBusUsable. The free functions at the end find the bus address, open a
 * private connection and claim a name on it.
 */
#include "platform/desktop/services/bus_service.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>

namespace desktop::services {

LoopThread::LoopThread()
    : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {}

// Called from another thread, the invoke only queues the quit on the context, so a loop that
// starts later still meets it. The join comes before the unrefs because the thread uses both
// objects until it ends.
LoopThread::~LoopThread() {
  // Quits from inside the loop, which may not be running yet.
  g_main_context_invoke(
      context_,
      [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      loop_);
  if (thread_.joinable()) thread_.join();
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

void LoopThread::start(std::function<void()> body) {
  thread_ = std::thread([this, body = std::move(body)] {
    g_main_context_push_thread_default(context_);
    body();
    // What the calls left on the context (their replies) goes with it.
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_pop_thread_default(context_);
  });
}

void LoopThread::run() {
  g_main_loop_run(loop_);
}

Retry::Retry(GMainContext* context, std::function<bool()> attempt)
    : context_(context), attempt_(std::move(attempt)) {}

Retry::~Retry() {
  // Destroying the timer detaches it from the context, so it cannot fire on a Retry that is gone;
  // the unref then drops the reference this object kept.
  if (pending_) {
    g_source_destroy(pending_);
    g_source_unref(pending_);
  }
}

void Retry::start() {
  delayMs_ = 0;
  attempt();
}

void Retry::attempt() {
  constexpr unsigned kFirstDelayMs = 100;
  constexpr unsigned kLongestDelayMs = 2000;
  // Clears the timer that is calling this, or one still waiting when start() is called again, so
  // that two never run side by side.
  if (pending_) {
    g_source_destroy(pending_);
    g_source_unref(pending_);
    pending_ = nullptr;
  }
  if (attempt_()) return;
  // Failures in a row wait 100, 200, 400, 800, 1600 and then 2000 ms, as 3200 is cut to the limit.
  delayMs_ = delayMs_ == 0 ? kFirstDelayMs : std::min(delayMs_ * 2, kLongestDelayMs);
  pending_ = g_timeout_source_new(delayMs_);
  g_source_set_callback(
      pending_,
      [](gpointer self) {
        static_cast<Retry*>(self)->attempt();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
  g_source_attach(pending_, context_);
}

namespace {

// Starts true so that a process without a SharedSessionBus is not kept from its settings.
std::atomic<bool> sharedBusUsable{true};

}  // namespace

bool sharedSessionBusUsable() {
  return sharedBusUsable;
}

SharedSessionBus::SharedSessionBus(std::function<void(const std::string&)> report)
    : report_(std::move(report)) {
  retry_ = std::make_unique<Retry>(thread_.context(), [this] { return takeUp(); });
  std::promise<void> tried;
  thread_.start([this, &tried] {
    retry_->start();
    tried.set_value();
    thread_.run();
    // The retry timer and the closed handler both hold a raw pointer to this object, so both are
    // removed here, on the loop's thread, before the destructor's join returns.
    retry_.reset();
    if (connection_) {
      g_signal_handler_disconnect(connection_, closedHandler_);
      g_object_unref(connection_);
    }
    sharedBusUsable = true;
  });
  tried.get_future().wait();
}

SharedSessionBus::~SharedSessionBus() = default;

bool SharedSessionBus::takeUp() {
  // Without a session there is nothing to take up, now or later.
  if (sessionBusAddress().empty()) return true;
  GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (connection) g_dbus_connection_set_exit_on_close(connection, FALSE);
  // A connection that closed before this call is not the one GLib shares next.
  if (!connection || g_dbus_connection_is_closed(connection)) {
    if (connection) g_object_unref(connection);
    sharedBusUsable = false;
    return false;
  }
  sharedBusUsable = true;
  connection_ = connection;
  closedHandler_ =
      g_signal_connect(connection, "closed",
                       G_CALLBACK(+[](GDBusConnection*, gboolean, GError* error, gpointer self) {
                         static_cast<SharedSessionBus*>(self)->closed(error);
                       }),
                       this);
  return true;
}

// On the thread that made the connection (the watch's own, or dconf's when it was first).
void SharedSessionBus::closed(GError* error) {
  sharedBusUsable = false;
  report_(std::string("the session bus closed") +
          (error ? ": " + std::string(error->message) : ""));
  // connection_ and retry_ belong to the watch's thread, while the signal may arrive on another.
  // The old connection is released before the retry because takeUp overwrites connection_ without
  // releasing it.
  g_main_context_invoke(
      thread_.context(),
      [](gpointer self) {
        auto* watch = static_cast<SharedSessionBus*>(self);
        if (watch->connection_) {
          g_signal_handler_disconnect(watch->connection_, watch->closedHandler_);
          g_object_unref(watch->connection_);
          watch->connection_ = nullptr;
        }
        watch->retry_->start();
        return G_SOURCE_REMOVE;
      },
      this);
}

std::string sessionBusAddress() {
  if (const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
    return address;
  if (const char* runtime = g_getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::error_code error;
    const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    // With XDG_RUNTIME_DIR=/run/user/1000 this gives "unix:path=/run/user/1000/bus". The
    // error_code overload turns a path that cannot be examined into false instead of an exception.
    if (std::filesystem::is_socket(socket, error)) return "unix:path=" + socket.string();
  }
  return {};
}

GDBusConnection* connectToBus(const std::string& address, GError** error) {
  return g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, error);
}

bool ownBusName(GDBusConnection* connection, const std::string& name, int timeoutMs,
                GError** error) {
  constexpr guint32 kDoNotQueue = 4;
  constexpr guint32 kPrimaryOwner = 1;
  GVariant* reply = g_dbus_connection_call_sync(
      connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "RequestName", g_variant_new("(su)", name.c_str(), kDoNotQueue), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr, error);
  // Stays 0 when the call fails, which gives false with ERROR set. A name that another connection
  // holds also gives false, but ERROR stays unset because the call itself succeeded.
  guint32 answer = 0;
  if (reply) {
    g_variant_get(reply, "(u)", &answer);
    g_variant_unref(reply);
  }
  return answer == kPrimaryOwner;
}

}  // namespace desktop::services
