#include "tests/support/screen_saver_recorder.h"

#include <gio/gio.h>

#include <future>
#include <stdexcept>

namespace {

constexpr const char* kInterface = R"(
<node>
  <interface name="org.freedesktop.ScreenSaver">
    <method name="Inhibit">
      <arg type="s" direction="in"/> <arg type="s" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="UnInhibit"> <arg type="u" direction="in"/> </method>
  </interface>
</node>)";

}  // namespace

ScreenSaverRecorder::ScreenSaverRecorder(const std::string& busAddress) {
  std::promise<std::string> started;
  std::future<std::string> ready = started.get_future();
  thread_.start([this, busAddress, &started] {
    GError* error = nullptr;
    GDBusConnection* connection = desktop::services::connectToBus(busAddress, &error);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    static const GDBusInterfaceVTable vtable = {
        [](GDBusConnection*, const char*, const char*, const char*, const char* method,
           GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
          auto* self = static_cast<ScreenSaverRecorder*>(data);
          std::lock_guard lock(self->mutex_);
          if (g_str_equal(method, "Inhibit")) {
            const char* application = nullptr;
            const char* reason = nullptr;
            g_variant_get(parameters, "(&s&s)", &application, &reason);
            const unsigned cookie = self->nextCookie_++;
            self->calls_.push_back(std::string("Inhibit ") + application + ": " + reason + " -> " +
                                   std::to_string(cookie));
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", cookie));
            return;
          }
          std::uint32_t cookie = 0;
          g_variant_get(parameters, "(u)", &cookie);
          self->calls_.push_back("UnInhibit " + std::to_string(cookie));
          g_dbus_method_invocation_return_value(invocation, nullptr);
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
          g_dbus_connection_register_object(connection, "/org/freedesktop/ScreenSaver",
                                            node->interfaces[0], &vtable, this, nullptr, &error);
      if (!registration ||
          !desktop::services::ownBusName(connection, "org.freedesktop.ScreenSaver", 5000, &error)) {
        failure = std::string("cannot serve org.freedesktop.ScreenSaver: ") +
                  (error ? error->message : "the name has another owner");
      }
    }
    if (error) g_error_free(error);
    started.set_value(failure);
    if (failure.empty()) thread_.run();
    if (registration) g_dbus_connection_unregister_object(connection, registration);
    if (connection) {
      g_dbus_connection_close_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    g_dbus_node_info_unref(node);
  });
  std::string failure = ready.get();
  if (!failure.empty()) throw std::runtime_error(failure);
}

ScreenSaverRecorder::~ScreenSaverRecorder() = default;

std::vector<std::string> ScreenSaverRecorder::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}
