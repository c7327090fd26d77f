#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/desktop/services/notifications.h"
#include "tests/support/test_bus_object.h"

// A notification service of the test's own on the session bus: it takes the name
// org.freedesktop.Notifications and keeps every notification it is given, as a desktop's
// notification daemon would show them.
class NotificationRecorder {
 public:
  // Serves on the bus at ADDRESS until it is destroyed. One that does not answer keeps every
  // notification and never replies, as a daemon that hangs.
  explicit NotificationRecorder(const std::string& busAddress, bool answers = true);
  ~NotificationRecorder();
  NotificationRecorder(const NotificationRecorder&) = delete;
  NotificationRecorder& operator=(const NotificationRecorder&) = delete;

  // What it was given, in order.
  std::vector<desktop::services::Notification> received() const;

 private:
  static void onCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data);

  const bool answers_;
  mutable std::mutex mutex_;
  std::vector<desktop::services::Notification> received_;
  std::vector<GDBusMethodInvocation*> unanswered_;  // used by the serving thread only
  std::unique_ptr<TestBusObject> service_;          // last: it ends before what it uses
};
