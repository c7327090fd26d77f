/*
 * Plays a panel's part on a test bus over one connection that the loop thread opens and the test's
 * threads share. The constructor starts serve() on the loop thread and waits for its outcome: an
 * empty string for success, or a message that it throws. While the loop runs, callbacks record
 * registrations and NewIcon signals under mutex_, and the getters copy them out under the same
 * lock. Calls to items instead go out directly from the calling thread.
 */
#include "tests/support/status_notifier_watcher.h"

#include <stdexcept>

namespace {

constexpr const char* kInterface = R"(
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"> <arg type="s" direction="in"/> </method>
  </interface>
</node>)";

constexpr int kTimeoutMs = 10000;

}  // namespace

StatusNotifierWatcher::StatusNotifierWatcher(const std::string& busAddress) {
  std::promise<std::string> started;
  std::future<std::string> ready = started.get_future();
  // serve() runs on after the constructor returns, so the lambda holds its own copy of the
  // address. The promise can be a reference because serve() uses it once, before ready.get()
  // returns.
  thread_.start([this, busAddress, &started] { serve(busAddress, started); });
  std::string failure = ready.get();
  if (!failure.empty()) throw std::runtime_error(failure);
}

// Members are destroyed in reverse order, so thread_ goes first, while the mutex and the records
// its callbacks write still exist.
StatusNotifierWatcher::~StatusNotifierWatcher() = default;

std::vector<std::string> StatusNotifierWatcher::registeredItems() const {
  std::lock_guard lock(mutex_);
  return registered_;
}

int StatusNotifierWatcher::newIcons() const {
  std::lock_guard lock(mutex_);
  return newIcons_;
}

GVariant* StatusNotifierWatcher::itemProperty(const std::string& service, const char* name) const {
  GVariant* reply = g_dbus_connection_call_sync(
      connection_, service.c_str(), "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", "org.kde.StatusNotifierItem", name), G_VARIANT_TYPE("(v)"),
      G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, nullptr);
  if (!reply) return nullptr;
  GVariant* value = nullptr;
  // Unpacking "v" gives a reference of its own, so the value outlives the reply released next.
  g_variant_get(reply, "(v)", &value);
  g_variant_unref(reply);
  return value;
}

bool StatusNotifierWatcher::callItem(const std::string& service, const char* method, int x,
                                     int y) const {
  // No reply type is demanded, so a method that returns nothing still yields a non-null empty
  // tuple, which counts as success.
  GVariant* reply = g_dbus_connection_call_sync(
      connection_, service.c_str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", method,
      g_variant_new("(ii)", x, y), nullptr, G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, nullptr);
  if (reply) g_variant_unref(reply);
  return reply != nullptr;
}

bool StatusNotifierWatcher::floodItem(const std::string& service, const char* method,
                                      int count) const {
  for (int i = 0; i < count; ++i) {
    GDBusMessage* message = g_dbus_message_new_method_call(service.c_str(), "/StatusNotifierItem",
                                                           "org.kde.StatusNotifierItem", method);
    g_dbus_message_set_body(message, g_variant_new("(ii)", 10, 10));
    // Without this flag the item would answer each of the COUNT calls.
    g_dbus_message_set_flags(message, G_DBUS_MESSAGE_FLAGS_NO_REPLY_EXPECTED);
    const gboolean sent = g_dbus_connection_send_message(
        connection_, message, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
    g_object_unref(message);
    if (!sent) return false;
  }
  // Sending only queues a message; the flush waits until the queue is written out. True therefore
  // says nothing about whether the item has handled the calls.
  return g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
}

void StatusNotifierWatcher::serve(const std::string& busAddress,
                                  std::promise<std::string>& started) {
  GError* error = nullptr;
  connection_ = desktop::services::connectToBus(busAddress, &error);
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
  static const GDBusInterfaceVTable vtable = {
      [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
         GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<StatusNotifierWatcher*>(data);
        const char* service = nullptr;
        // "&s" borrows the string from the parameters, so it is copied into registered_ before the
        // invocation is given up below. An item that registers twice is listed twice.
        g_variant_get(parameters, "(&s)", &service);
        {
          std::lock_guard lock(self->mutex_);
          self->registered_.push_back(service);
        }
        g_dbus_method_invocation_return_value(invocation, nullptr);
      },
      nullptr,
      nullptr,
      {}};
  std::string failure;
  guint registration = 0;
  guint subscription = 0;
  if (!connection_) {
    failure = std::string("cannot reach the test bus: ") + error->message;
  } else {
    // The object is registered before the name is taken, so a client that sees the name appear can
    // already call it.
    registration = g_dbus_connection_register_object(
        connection_, "/StatusNotifierWatcher", node->interfaces[0], &vtable, this, nullptr, &error);
    // The null sender and path match NewIcon from every item, so newIcons_ is one total for all of
    // them.
    subscription = g_dbus_connection_signal_subscribe(
        connection_, nullptr, "org.kde.StatusNotifierItem", "NewIcon", nullptr, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
           gpointer data) {
          auto* self = static_cast<StatusNotifierWatcher*>(data);
          std::lock_guard lock(self->mutex_);
          ++self->newIcons_;
        },
        this, nullptr);
    if (!registration || !desktop::services::ownBusName(
                             connection_, "org.kde.StatusNotifierWatcher", kTimeoutMs, &error)) {
      failure = std::string("cannot serve org.kde.StatusNotifierWatcher: ") +
                (error ? error->message : "the name has another owner");
    }
  }
  if (error) g_error_free(error);
  // This must come before run(), which blocks while the constructor waits. It also publishes
  // connection_, which other threads then read without the lock.
  started.set_value(failure);
  if (failure.empty()) thread_.run();
  // An id of 0 means that step never succeeded, so a failed start undoes just what it had set up.
  if (subscription) g_dbus_connection_signal_unsubscribe(connection_, subscription);
  if (registration) g_dbus_connection_unregister_object(connection_, registration);
  if (connection_) {
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
  }
  g_dbus_node_info_unref(node);
}
