#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/desktop/services/bus_service.h"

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
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  unsigned nextCookie_ = 7;
  desktop::services::LoopThread thread_;  // last: it ends before what it uses
};
