/*
 * Opens a connection to the session bus and makes blocking calls on it. open finds the bus address
 * and connects, call sends one method call and waits for its reply, and ownedNames is built on
 * call. GLib errors pass through busError, which sorts them into timedOut, unavailable or failed.
 * Replies are held in a Variant that drops its reference by itself.
 */
#include "platform/desktop/services/bus_call.h"

#include "platform/desktop/services/bus_service.h"

namespace desktop::services {

// A floating value has its reference sunk and a full one is taken over as it is, so the caller
// must not unref VALUE afterwards.
Variant variantOf(GVariant* value) {
  return Variant(g_variant_take_ref(value), g_variant_unref);
}

// Takes ownership of ERROR and frees it. A null one matches none of the codes and gives failed
// with "no answer".
Error busError(GError* error, const std::string& what) {
  ErrorKind kind = ErrorKind::failed;
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) ||
      g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMEOUT) ||
      g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY)) {
    kind = ErrorKind::timedOut;
  } else if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
             g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
             g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD) ||
             g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT) ||
             g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_INTERFACE)) {
    kind = ErrorKind::unavailable;
  }
  Error failure{kind, what + ": " + (error ? error->message : "no answer")};
  if (error) g_error_free(error);
  return failure;
}

Result<SessionBusConnection> SessionBusConnection::open() {
  GError* error = nullptr;
  char* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!address) {
    Error failure = busError(error, "no session bus");
    // busError may have sorted this as failed or timedOut; without a bus address no service can be
    // reached, so the kind becomes unavailable.
    failure.kind = ErrorKind::unavailable;
    return failure;
  }
  GDBusConnection* connection = connectToBus(address, &error);
  g_free(address);
  if (!connection) {
    Error failure = busError(error, "cannot reach the session bus");
    failure.kind = ErrorKind::unavailable;
    return failure;
  }
  // GDBus can end the process when a connection closes; with this off, losing the bus does not do
  // so.
  g_dbus_connection_set_exit_on_close(connection, FALSE);
  // The connection is closed when its last holder lets go, just before the final unref.
  return SessionBusConnection(std::shared_ptr<GDBusConnection>(connection, [](GDBusConnection* c) {
    g_dbus_connection_close_sync(c, nullptr, nullptr);
    g_object_unref(c);
  }));
}

Result<Variant> SessionBusConnection::call(const std::string& destination, const std::string& path,
                                           const std::string& interface, const std::string& method,
                                           GVariant* arguments, const char* replyType,
                                           std::chrono::milliseconds timeout) const {
  GError* error = nullptr;
  // Floating ARGUMENTS are consumed by the call. With a replyType, a reply of another type comes
  // back as an error; with null, any type is accepted.
  GVariant* reply = g_dbus_connection_call_sync(
      connection_.get(), destination.c_str(), path.c_str(), interface.c_str(), method.c_str(),
      arguments, replyType ? G_VARIANT_TYPE(replyType) : nullptr, G_DBUS_CALL_FLAGS_NONE,
      static_cast<int>(timeout.count()), nullptr, &error);
  if (!reply) return busError(error, destination + " did not answer " + method);
  return variantOf(reply);
}

Result<std::vector<std::string>> SessionBusConnection::ownedNames() const {
  auto reply = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                    "ListNames", nullptr, "(as)");
  if (!reply.ok()) return reply.error();
  std::vector<std::string> names;
  // The "&s" names point into the reply, so each is copied into a string while the reply is still
  // held.
  GVariantIter* iter = nullptr;
  const char* name = nullptr;
  g_variant_get(reply.value().get(), "(as)", &iter);
  while (g_variant_iter_next(iter, "&s", &name)) names.emplace_back(name);
  g_variant_iter_free(iter);
  return names;
}

std::string SessionBusConnection::uniqueName() const {
  const char* name = g_dbus_connection_get_unique_name(connection_.get());
  return name ? name : "";
}

}  // namespace desktop::services
