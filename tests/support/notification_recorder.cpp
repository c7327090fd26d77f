/*
 * Runs a notification service on a thread of its own and keeps what clients send it. The
 * constructor starts serve() on that thread and blocks on a future until serve() reports an empty
 * string for success or the reason it failed, so a test never sends to a service that is not there
 * yet. From then on the D-Bus handler fills received_ on the serving thread while the test reads
 * copies of it, both under mutex_. When the loop ends, serve() answers the calls still open and
 * takes the connection down on that same thread.
 */
#include "tests/support/notification_recorder.h"

#include <gio/gio.h>

#include <stdexcept>

namespace {

// GDBus checks incoming calls against this description and refuses methods it does not list, so
// the handler can take every call other than GetCapabilities for a Notify.
constexpr const char* kInterface = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/> <arg type="u" direction="in"/> <arg type="s" direction="in"/>
      <arg type="s" direction="in"/> <arg type="s" direction="in"/> <arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/> <arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="GetCapabilities"> <arg type="as" direction="out"/> </method>
  </interface>
</node>)";

}  // namespace

NotificationRecorder::NotificationRecorder(const std::string& busAddress, bool answers)
    : answers_(answers) {
  std::promise<std::string> started;
  std::future<std::string> ready = started.get_future();
  // The promise goes in by reference: it lives on the constructor's stack, and serve() uses it
  // only for the one set_value() that the constructor waits for.
  thread_.start([this, busAddress, &started] { serve(busAddress, started); });
  // Every call the service makes while it starts has a time limit of its own.
  std::string failure = ready.get();
  if (!failure.empty()) throw std::runtime_error(failure);
}

NotificationRecorder::~NotificationRecorder() = default;

std::vector<desktop::services::Notification> NotificationRecorder::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

void NotificationRecorder::serve(const std::string& busAddress,
                                 std::promise<std::string>& started) {
  GError* error = nullptr;
  GDBusConnection* connection = desktop::services::connectToBus(busAddress, &error);
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
  static const GDBusInterfaceVTable vtable = {
      [](GDBusConnection*, const char*, const char*, const char*, const char* method,
         GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<NotificationRecorder*>(data);
        if (g_str_equal(method, "GetCapabilities")) {
          const char* capabilities[] = {"body", nullptr};
          g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
          return;
        }
        const char* appName = nullptr;
        const char* summary = nullptr;
        const char* body = nullptr;
        // Must follow the argument types of kInterface one by one. The null places skip the id to
        // replace, the icon, the actions, the hints and the timeout; the &s strings point into the
        // parameters.
        g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &appName, nullptr, nullptr, &summary,
                      &body, nullptr, nullptr, nullptr);
        std::uint32_t id = 0;
        {
          std::lock_guard lock(self->mutex_);
          self->received_.push_back({appName, summary, body});
          // Taken after the push and under the same lock, so the first notification gets 1, the
          // second 2, and 0 is never given out.
          id = static_cast<std::uint32_t>(self->received_.size());
        }
        if (self->answers_) {
          g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
        } else {
          self->unanswered_.push_back(G_DBUS_METHOD_INVOCATION(g_object_ref(invocation)));
        }
      },
      nullptr,
      nullptr,
      {}};
  std::string failure;
  guint registration = 0;
  if (!connection) {
    failure = std::string("cannot reach the test bus: ") + error->message;
  } else {
    // The object comes before the name, so a client that sees the name on the bus also finds the
    // object behind it.
    registration =
        g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                          node->interfaces[0], &vtable, this, nullptr, &error);
    if (!registration ||
        !desktop::services::ownBusName(connection, "org.freedesktop.Notifications", 5000, &error)) {
      failure = std::string("cannot serve org.freedesktop.Notifications: ") +
                (error ? error->message : "the name has another owner");
    }
  }
  if (error) g_error_free(error);
  started.set_value(failure);
  // Skipped after a failure: the thread then goes straight to the cleanup below while the
  // constructor throws.
  if (failure.empty()) thread_.run();
  // Done while the connection is still open, so that callers left waiting get an error as their
  // reply.
  for (GDBusMethodInvocation* invocation : unanswered_) {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed",
                                               "the notification service ended");
  }
  if (registration) g_dbus_connection_unregister_object(connection, registration);
  if (connection) {
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
  }
  g_dbus_node_info_unref(node);
}
