/*
 * Sends one desktop notification over the session bus and returns the number in the service's
 * reply. Connecting and calling are asynchronous GIO operations, and Exchange makes each a
 * blocking step by running a private main context until its result arrives. A deadline fixed at
 * the start is shared by both steps; when it passes, the operation in progress is cancelled and
 * ends with an error.
 */
#include "platform/desktop/services/notifications.h"

#include <gio/gio.h>

#include <algorithm>
#include <memory>

namespace desktop::services {

namespace {

using Clock = std::chrono::steady_clock;

template <typename T>
using Owned = std::unique_ptr<T, decltype(&g_object_unref)>;

// A main context of this thread's own for the duration of one exchange, so that the calls can
// be given up on at a deadline without touching anybody else's main loop.
class Exchange {
 public:
  explicit Exchange(Clock::time_point deadline)
      : context_(g_main_context_new()), cancellable_(g_cancellable_new()) {
    // Has to happen before an operation starts, because GIO delivers its result to the context
    // that is the thread's default at that moment. Otherwise wait() would run a context where
    // nothing arrives.
    g_main_context_push_thread_default(context_);
    // A deadline that has passed gives a negative count, which would become a huge unsigned
    // interval. Raised to 0, it makes the timer due at once.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    deadline_ = g_timeout_source_new(static_cast<guint>(std::max<long long>(left.count(), 0)));
    g_source_set_callback(
        deadline_,
        [](gpointer cancellable) {
          g_cancellable_cancel(static_cast<GCancellable*>(cancellable));
          return G_SOURCE_REMOVE;
        },
        cancellable_, nullptr);
    g_source_attach(deadline_, context_);
  }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;
  // Runs on the thread that built the object, since the context is popped from that thread's own
  // stack. The timer goes first because its callback holds a plain pointer to the cancellable.
  ~Exchange() {
    g_source_destroy(deadline_);
    g_source_unref(deadline_);
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
    g_object_unref(cancellable_);
  }

  GCancellable* cancellable() const { return cancellable_; }

  // GIO only lends the result to the callback, so a reference is taken here and passed on by
  // wait(). The slot must start as null and stay at its address until then.
  static void onReady(GObject*, GAsyncResult* result, gpointer slot) {
    *static_cast<GAsyncResult**>(slot) = G_ASYNC_RESULT(g_object_ref(result));
  }

  // Runs the context until the call that reports to SLOT has finished; a call still running
  // at the deadline is cancelled and finishes with G_IO_ERROR_CANCELLED.
  Owned<GAsyncResult> wait(GAsyncResult*& slot) {
    while (!slot) g_main_context_iteration(context_, TRUE);
    // The slot keeps its pointer as well, for the caller to give to the matching finish function;
    // it is valid only while the returned owner lives.
    return {slot, g_object_unref};
  }

 private:
  GMainContext* context_;
  GCancellable* cancellable_;
  GSource* deadline_;
};

// Takes over the error and frees it, so the caller must not use it afterwards. Cancellation counts
// as a timeout because the deadline timer is the only thing here that cancels.
Error errorOf(GError* error, const std::string& what) {
  ErrorKind kind = ErrorKind::failed;
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) ||
      g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) ||
      g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMEOUT) ||
      g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY)) {
    kind = ErrorKind::timedOut;
  } else if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
             g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER)) {
    kind = ErrorKind::unavailable;
  }
  Error failure{kind, what + ": " + error->message};
  g_error_free(error);
  return failure;
}

}  // namespace

Result<std::uint32_t> showNotification(const Notification& notification,
                                       std::chrono::milliseconds timeout) {
  Clock::time_point deadline = Clock::now() + timeout;
  GError* error = nullptr;
  char* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!address) {
    Error failure = errorOf(error, "no session bus");
    // Without an address there is no bus to talk to, so this replaces whatever kind errorOf()
    // chose, a timeout included.
    failure.kind = ErrorKind::unavailable;
    return failure;
  }
  Exchange exchange(deadline);
  GAsyncResult* connected = nullptr;
  // A connection of its own, so that a bus that goes away never ends the program.
  g_dbus_connection_new_for_address(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, exchange.cancellable(), Exchange::onReady, &connected);
  g_free(address);
  Owned<GAsyncResult> connectedResult = exchange.wait(connected);
  GDBusConnection* connection = g_dbus_connection_new_for_address_finish(connected, &error);
  if (!connection) {
    Error failure = errorOf(error, "cannot reach the session bus");
    // Only the general kind is changed; a timeout stays one, so the caller can tell a slow bus
    // from one that cannot be reached.
    if (failure.kind == ErrorKind::failed) failure.kind = ErrorKind::unavailable;
    return failure;
  }
  Owned<GDBusConnection> bus(connection, g_object_unref);

  // The call gets what connecting left over: with a timeout of 1000 ms and 300 ms spent, 700 ms
  // remain. The lower bound of 1 matters because GIO reads -1 as its default timeout, not as time
  // run out.
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  GAsyncResult* answered = nullptr;
  // The two null pointers stand for the "as" and "a{sv}" parts of the format, which become empty
  // arrays.
  g_dbus_connection_call(
      connection, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      "org.freedesktop.Notifications", "Notify",
      g_variant_new("(susssasa{sv}i)", notification.appName.c_str(), 0u, "",
                    notification.summary.c_str(), notification.body.c_str(), nullptr, nullptr, -1),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
      static_cast<int>(std::max<long long>(left.count(), 1)), exchange.cancellable(),
      Exchange::onReady, &answered);
  Owned<GAsyncResult> answeredResult = exchange.wait(answered);
  GVariant* reply = g_dbus_connection_call_finish(connection, answered, &error);
  // Closed before the reply is checked, so that the failure path closes the connection too. The
  // outcome of closing is ignored because the answer, or its error, is already in hand.
  g_dbus_connection_close_sync(connection, nullptr, nullptr);
  if (!reply) return errorOf(error, "the notification service did not take the notification");
  std::uint32_t id = 0;
  // The call demanded a reply of type "(u)", so a reply that gets here fits this format.
  g_variant_get(reply, "(u)", &id);
  g_variant_unref(reply);
  return id;
}

}  // namespace desktop::services
