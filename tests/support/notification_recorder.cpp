/*
 * Stands in for the desktop's notification service on a given bus and keeps what it is sent, so
 * that a test can look at it. Calls arrive in one static handler, which records each notification
 * under a mutex that the reading side takes too. Depending on how the recorder was made, a Notify
 * call is answered with an id or held open until the service ends.
 */
#include "tests/support/notification_recorder.h"

namespace {

// Read in order, the input arguments of Notify have the types susssasa{sv}i; the format string
// that unpacks them in onCall must match.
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
    : answers_(answers),
      service_(std::make_unique<TestBusObject>(
          busAddress, kInterface, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
          onCall, this, [this] {
            // Calls still held at the end get an error, so that their senders stop waiting.
            // Returning the error also uses up the reference taken when the call was held.
            for (GDBusMethodInvocation* invocation : unanswered_) {
              g_dbus_method_invocation_return_dbus_error(invocation,
                                                         "org.freedesktop.DBus.Error.Failed",
                                                         "the notification service ended");
            }
          })) {}

NotificationRecorder::~NotificationRecorder() = default;

std::vector<desktop::services::Notification> NotificationRecorder::received() const {
  // The list is copied under the lock, so the caller's copy does not change when another
  // notification arrives.
  std::lock_guard lock(mutex_);
  return received_;
}

void NotificationRecorder::onCall(GDBusConnection*, const char*, const char*, const char*,
                                  const char* method, GVariant* parameters,
                                  GDBusMethodInvocation* invocation, gpointer data) {
  auto* self = static_cast<NotificationRecorder*>(data);
  // The interface has two methods, so whatever is not GetCapabilities is taken as Notify below.
  if (g_str_equal(method, "GetCapabilities")) {
    const char* capabilities[] = {"body", nullptr};
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
    return;
  }
  const char* appName = nullptr;
  const char* summary = nullptr;
  const char* body = nullptr;
  // The & forms borrow text from PARAMETERS without copying, so nothing is freed here. The null
  // places skip the values the recorder does not keep.
  g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &appName, nullptr, nullptr, &summary, &body,
                nullptr, nullptr, nullptr);
  std::uint32_t id = 0;
  {
    std::lock_guard lock(self->mutex_);
    self->received_.push_back({appName, summary, body});
    // The id is the count after adding, read under the same lock: the first notification gets 1,
    // the second 2.
    id = static_cast<std::uint32_t>(self->received_.size());
  }
  if (self->answers_) {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
  } else {
    // Without an answer the sender goes on waiting, although its notification is already recorded.
    self->unanswered_.push_back(G_DBUS_METHOD_INVOCATION(g_object_ref(invocation)));
  }
}
