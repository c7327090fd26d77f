/*
 * Runs the whole life of a served object in one lambda on the loop thread: connect, register, take
 * the name, loop, then undo it all. The constructor waits on a promise for an empty string or the
 * failure message that it throws. After that the test and the object meet only through ON_CALL,
 * ON_STOP and DATA.
 */
#include "tests/support/test_bus_object.h"

#include <future>
#include <stdexcept>

TestBusObject::TestBusObject(const std::string& busAddress, const char* interfaceXml,
                             const char* path, const char* busName,
                             GDBusInterfaceMethodCallFunc onCall, void* data,
                             std::function<void()> onStop) {
  std::promise<std::string> started;
  std::future<std::string> ready = started.get_future();
  // interfaceXml and started are captured by reference, as they are used only before the
  // constructor stops waiting. Copying data copies just the pointer, so what it points to must
  // outlive this object.
  thread_.start([&, busAddress, path, busName, onCall, data, onStop] {
    GError* error = nullptr;
    GDBusConnection* connection = desktop::services::connectToBus(busAddress, &error);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(interfaceXml, nullptr);
    const GDBusInterfaceVTable vtable = {onCall, nullptr, nullptr, {}};
    std::string failure;
    guint registration = 0;
    if (!connection) {
      failure = std::string("cannot reach the test bus: ") + error->message;
    } else {
      registration = g_dbus_connection_register_object(connection, path, node->interfaces[0],
                                                       &vtable, data, nullptr, &error);
      if (!registration || !desktop::services::ownBusName(connection, busName, 5000, &error)) {
        failure = std::string("cannot serve ") + busName + ": " +
                  (error ? error->message : "the name has another owner");
      }
    }
    if (error) g_error_free(error);
    started.set_value(failure);
    if (failure.empty()) thread_.run();
    // A failed start skips the loop but still comes through here, so ON_STOP runs then too.
    if (onStop) onStop();
    if (registration) g_dbus_connection_unregister_object(connection, registration);
    if (connection) {
      g_dbus_connection_close_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    g_dbus_node_info_unref(node);
  });
  // Every call the service makes while it starts has a time limit of its own.
  std::string failure = ready.get();
  if (!failure.empty()) throw std::runtime_error(failure);
}

TestBusObject::~TestBusObject() = default;
