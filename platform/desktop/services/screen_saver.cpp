/*
 * Holds off the screen saver over D-Bus for as long as one object lives. inhibit() opens a private
 * bus connection, calls Inhibit on it and passes the connection and the returned cookie to a new
 * object. lift() sends that cookie back once, and the destructor calls lift() before it closes the
 * connection. The method calls are synchronous and block the calling thread for up to kTimeoutMs.
 */
#include "platform/desktop/services/screen_saver.h"

namespace desktop::services {

namespace {

constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
constexpr const char* kInterface = "org.freedesktop.ScreenSaver";
constexpr int kTimeoutMs = 3000;

// Takes over the GError and frees it, so ERROR must be set and must not be used afterwards. A
// timeout overrides the kind passed in: a call reported as `failed` becomes `timedOut` when it ran
// out of time.
Error errorOf(GError* error, const std::string& what, ErrorKind kind) {
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) kind = ErrorKind::timedOut;
  Error failure{kind, what + ": " + error->message};
  g_error_free(error);
  return failure;
}

// A connection of its own to the session bus, so that closing it ends only our inhibition.
Result<GDBusConnection*> connectToSessionBus() {
  GError* error = nullptr;
  char* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!address) return errorOf(error, "no session bus", ErrorKind::unavailable);
  // The message bus flag makes GDBus send the Hello call that a bus requires before any other
  // message.
  GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  g_free(address);
  if (!connection) return errorOf(error, "cannot reach the session bus", ErrorKind::unavailable);
  // A bus that goes away must not end the program.
  g_dbus_connection_set_exit_on_close(connection, FALSE);
  return connection;
}

// A floating PARAMETERS is consumed by the call. Null means failure, with ERROR set; otherwise the
// caller owns the reply and must unref it.
GVariant* call(GDBusConnection* connection, const char* method, GVariant* parameters,
               const GVariantType* replyType, GError** error) {
  return g_dbus_connection_call_sync(connection, kService, kPath, kInterface, method, parameters,
                                     replyType, G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, error);
}

}  // namespace

Result<std::unique_ptr<ScreenSaverInhibition>> ScreenSaverInhibition::inhibit(
    const std::string& application, const std::string& reason) {
  auto connected = connectToSessionBus();
  if (!connected.ok()) return connected.error();
  GDBusConnection* connection = connected.value();
  GError* error = nullptr;
  GVariant* reply =
      call(connection, "Inhibit", g_variant_new("(ss)", application.c_str(), reason.c_str()),
           G_VARIANT_TYPE("(u)"), &error);
  if (!reply) {
    // No object owns the connection yet, so this path has to release it.
    g_object_unref(connection);
    // No one owns the name, or what owns it has no such method: no service to ask.
    const bool noService = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
                           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD) ||
                           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT) ||
                           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_INTERFACE);
    // errorOf() frees the GError, so noService has to be worked out before this call.
    return errorOf(error, "screen saver Inhibit",
                   noService ? ErrorKind::unavailable : ErrorKind::failed);
  }
  std::uint32_t cookie = 0;
  g_variant_get(reply, "(u)", &cookie);
  g_variant_unref(reply);
  // The constructor is private, out of reach of std::make_unique. The new object takes over the
  // connection reference.
  return std::unique_ptr<ScreenSaverInhibition>(new ScreenSaverInhibition(connection, cookie));
}

Status ScreenSaverInhibition::lift() {
  if (lifted_) return {};
  // Set before the call, so UnInhibit is sent at most once: after a failure, a second lift()
  // returns success without trying again.
  lifted_ = true;
  GError* error = nullptr;
  GVariant* reply = call(connection_, "UnInhibit", g_variant_new("(u)", cookie_), nullptr, &error);
  if (!reply) return errorOf(error, "screen saver UnInhibit", ErrorKind::failed);
  g_variant_unref(reply);
  return {};
}

ScreenSaverInhibition::~ScreenSaverInhibition() {
  (void)lift();
  // Closing the connection ends the inhibition even where UnInhibit failed.
  g_dbus_connection_close_sync(connection_, nullptr, nullptr);
  g_object_unref(connection_);
}

}  // namespace desktop::services
