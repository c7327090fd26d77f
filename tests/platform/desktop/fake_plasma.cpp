/*
 * Answers inhibition and scripting calls on a test bus from a thread of its own. The constructor
 * starts that thread and blocks until serve() reports through a promise that both objects and both
 * names are in place, so a constructed object is ready to be called. After that the bus callbacks
 * change the shared state while the test reads copies of it or sets the printed answer, all under
 * one mutex. Once the loop ends, serve() takes its registrations down and closes the connection.
 */
#include "tests/platform/desktop/fake_plasma.h"

#include <stdexcept>

namespace {

// GDBus checks incoming calls against this description and refuses unknown methods or wrong
// argument types itself. The handlers therefore unpack their parameters without checking, and a
// new method has to be declared here first.
constexpr const char* kNotifications = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Inhibit">
      <arg type="s" direction="in"/> <arg type="s" direction="in"/>
      <arg type="a{sv}" direction="in"/> <arg type="u" direction="out"/>
    </method>
    <method name="UnInhibit"> <arg type="u" direction="in"/> </method>
    <property name="Inhibited" type="b" access="read"/>
  </interface>
</node>)";

constexpr const char* kShell = R"(
<node>
  <interface name="org.kde.PlasmaShell">
    <method name="evaluateScript">
      <arg type="s" direction="in"/> <arg type="s" direction="out"/>
    </method>
  </interface>
</node>)";

}  // namespace

FakePlasma::FakePlasma(const std::string& busAddress) {
  std::promise<std::string> started;
  std::future<std::string> ready = started.get_future();
  // The promise is captured by reference and lives in the constructor's frame, so serve() must not
  // use it after setting its value. The address is copied for the thread.
  thread_.start([this, busAddress, &started] { serve(busAddress, started); });
  std::string failure = ready.get();
  // An empty text means success. On failure serve() never enters the loop, so the thread can
  // finish while the members are destroyed.
  if (!failure.empty()) throw std::runtime_error(failure);
}

FakePlasma::~FakePlasma() = default;

std::map<std::uint32_t, std::string> FakePlasma::inhibitions() const {
  std::lock_guard lock(mutex_);
  return inhibitions_;
}

std::vector<std::string> FakePlasma::scripts() const {
  std::lock_guard lock(mutex_);
  return scripts_;
}

// Applies to scripts that arrive afterwards; until it is called, a printing script gets an empty
// answer.
void FakePlasma::answerPrintingScriptsWith(const std::string& output) {
  std::lock_guard lock(mutex_);
  printed_ = output;
}

void FakePlasma::serve(const std::string& busAddress, std::promise<std::string>& started) {
  GError* error = nullptr;
  GDBusConnection* connection = desktop::services::connectToBus(busAddress, &error);
  GDBusNodeInfo* notifications = g_dbus_node_info_new_for_xml(kNotifications, nullptr);
  GDBusNodeInfo* shell = g_dbus_node_info_new_for_xml(kShell, nullptr);
  // Lambdas without captures convert to the C function pointers GDBus wants, so the object arrives
  // through the data pointer given at registration.
  static const GDBusInterfaceVTable notificationCalls = {
      [](GDBusConnection*, const char* sender, const char*, const char*, const char* method,
         GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<FakePlasma*>(data);
        std::lock_guard lock(self->mutex_);
        if (g_str_equal(method, "Inhibit")) {
          // Increments first, so the first cookie is 1. The sender is the caller's unique bus
          // name, which the NameOwnerChanged handler later matches.
          self->inhibitions_[++self->lastCookie_] = sender;
          g_dbus_method_invocation_return_value(invocation,
                                                g_variant_new("(u)", self->lastCookie_));
          return;
        }
        std::uint32_t cookie = 0;
        g_variant_get(parameters, "(u)", &cookie);
        // Erasing an unknown cookie changes nothing, and the caller still gets an ordinary empty
        // reply.
        self->inhibitions_.erase(cookie);
        g_dbus_method_invocation_return_value(invocation, nullptr);
      },
      [](GDBusConnection*, const char*, const char*, const char*, const char*, GError**,
         gpointer data) -> GVariant* {
        auto* self = static_cast<FakePlasma*>(data);
        std::lock_guard lock(self->mutex_);
        return g_variant_new_boolean(!self->inhibitions_.empty());
      },
      nullptr,
      {}};
  static const GDBusInterfaceVTable shellCalls = {
      [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
         GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<FakePlasma*>(data);
        const char* script = nullptr;
        // "&s" lends a pointer into the parameters without copying, so the script is copied when
        // it is stored below.
        g_variant_get(parameters, "(&s)", &script);
        std::lock_guard lock(self->mutex_);
        self->scripts_.emplace_back(script);
        std::string output =
            std::string(script).find("print(") != std::string::npos ? self->printed_ : "";
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(s)", output.c_str()));
      },
      nullptr,
      nullptr,
      {}};
  std::string failure;
  guint registrations[2] = {0, 0};
  guint ownerWatch = 0;
  if (!connection) {
    failure = std::string("cannot reach the test bus: ") + error->message;
  } else {
    registrations[0] = g_dbus_connection_register_object(
        connection, "/org/freedesktop/Notifications", notifications->interfaces[0],
        &notificationCalls, this, nullptr, &error);
    // Tried only if the first registration worked, because GLib wants the error still unset when
    // it is passed to another call.
    if (registrations[0])
      registrations[1] = g_dbus_connection_register_object(
          connection, "/PlasmaShell", shell->interfaces[0], &shellCalls, this, nullptr, &error);
    // An inhibition ends with the connection that holds it.
    ownerWatch = g_dbus_connection_signal_subscribe(
        connection, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
        "/org/freedesktop/DBus", nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const char*, const char*, const char*, const char*,
           GVariant* parameters, gpointer data) {
          auto* self = static_cast<FakePlasma*>(data);
          const char* name = nullptr;
          const char* newOwner = nullptr;
          g_variant_get(parameters, "(&s&s&s)", &name, nullptr, &newOwner);
          // A new owner means the name was taken or changed hands; only an empty one means that it
          // left the bus.
          if (*newOwner) return;
          std::lock_guard lock(self->mutex_);
          std::erase_if(self->inhibitions_, [&](const auto& held) { return held.second == name; });
        },
        this, nullptr);
    // The names are claimed after the objects are registered, so a client that sees a name finds
    // its object there. The chain stops at the first failure, which also keeps the error from
    // being set twice.
    if (!registrations[1] ||
        !desktop::services::ownBusName(connection, "org.freedesktop.Notifications", 5000, &error) ||
        !desktop::services::ownBusName(connection, "org.kde.plasmashell", 5000, &error)) {
      failure = std::string("cannot serve Plasma's names: ") +
                (error ? error->message : "a name has another owner");
    }
  }
  if (error) g_error_free(error);
  // Releases the constructor, so everything a caller may rely on has to be ready by now.
  started.set_value(failure);
  if (failure.empty()) thread_.run();
  // Reached after a failed start as well, so each part is undone only if it was set up.
  if (connection) {
    if (ownerWatch) g_dbus_connection_signal_unsubscribe(connection, ownerWatch);
    for (guint registration : registrations) {
      if (registration) g_dbus_connection_unregister_object(connection, registration);
    }
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
  }
  g_dbus_node_info_unref(notifications);
  g_dbus_node_info_unref(shell);
}
