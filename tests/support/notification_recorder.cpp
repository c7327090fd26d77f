#include "tests/support/notification_recorder.h"

#include <gio/gio.h>

#include <stdexcept>

namespace {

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
    : answers_(answers), context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
  std::promise<std::string> started;
  std::future<std::string> ready = started.get_future();
  thread_ = std::thread([this, busAddress, &started] { serve(busAddress, started); });
  // Every call the service makes while it starts has a time limit of its own.
  std::string failure = ready.get();
  if (!failure.empty()) {
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
    throw std::runtime_error(failure);
  }
}

NotificationRecorder::~NotificationRecorder() {
  // Quits from inside the loop, which may not be running yet.
  g_main_context_invoke(
      context_,
      [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      loop_);
  thread_.join();
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

std::vector<desktop::services::Notification> NotificationRecorder::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

void NotificationRecorder::serve(const std::string& busAddress,
                                 std::promise<std::string>& started) {
  g_main_context_push_thread_default(context_);
  GError* error = nullptr;
  GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
      busAddress.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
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
        g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &appName, nullptr, nullptr, &summary,
                      &body, nullptr, nullptr, nullptr);
        std::uint32_t id = 0;
        {
          std::lock_guard lock(self->mutex_);
          self->received_.push_back({appName, summary, body});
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
    registration =
        g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                          node->interfaces[0], &vtable, this, nullptr, &error);
    GVariant* owner =
        registration ? g_dbus_connection_call_sync(
                           connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "RequestName",
                           g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                           G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error)
                     : nullptr;
    guint32 answer = 0;
    if (owner) {
      g_variant_get(owner, "(u)", &answer);
      g_variant_unref(owner);
    }
    if (answer != 1) {  // the primary owner of the name
      failure = std::string("cannot serve org.freedesktop.Notifications: ") +
                (error ? error->message : "the name has another owner");
    }
  }
  if (error) g_error_free(error);
  started.set_value(failure);
  if (failure.empty()) g_main_loop_run(loop_);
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
  g_main_context_pop_thread_default(context_);
}
