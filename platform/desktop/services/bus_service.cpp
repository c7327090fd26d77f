/*
 * Gives a bus service a private GLib loop on its own thread, with blocking helpers to connect to a
 * bus and to claim a name. The constructor prepares the context and loop, start() launches the
 * thread, and run(), called from the body, blocks until the destructor makes the loop quit.
 */
#include "platform/desktop/services/bus_service.h"

namespace desktop::services {

LoopThread::LoopThread()
    : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {}

LoopThread::~LoopThread() {
  // Quits from inside the loop, which may not be running yet.
  g_main_context_invoke(
      context_,
      [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      loop_);
  // The thread uses the context and the loop to its very end, so the join has to come before they
  // are released.
  if (thread_.joinable()) thread_.join();
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

void LoopThread::start(std::function<void()> body) {
  // Call this once per object: assigning over a thread that is still joinable ends the program.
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
  guint32 answer = 0;
  if (reply) {
    g_variant_get(reply, "(u)", &answer);
    g_variant_unref(reply);
  }
  // A failed call leaves the answer at 0, so it gives false just like a name somebody else owns;
  // only the failed call sets the error.
  return answer == kPrimaryOwner;
}

}  // namespace desktop::services
