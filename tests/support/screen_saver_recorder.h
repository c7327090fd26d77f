#pragma once

#include <gio/gio.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/test_bus_object.h"

// A screen saver service of the test's own on the session bus: it takes the name
// org.freedesktop.ScreenSaver and keeps every Inhibit and UnInhibit it is asked, as a desktop's
// power manager would honour them.
class ScreenSaverRecorder {
 public:
  // Serves on the bus at ADDRESS until it is destroyed.
  explicit ScreenSaverRecorder(const std::string& busAddress);
  ~ScreenSaverRecorder();
  ScreenSaverRecorder(const ScreenSaverRecorder&) = delete;
  ScreenSaverRecorder& operator=(const ScreenSaverRecorder&) = delete;

  // "Inhibit APPLICATION: REASON -> COOKIE" and "UnInhibit COOKIE", in order.
  std::vector<std::string> calls() const;

 private:
  static void onCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data);

  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  unsigned nextCookie_ = 7;
  std::unique_ptr<TestBusObject> service_;  // last: it ends before what it uses
};
