#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/desktop/services/result.h"

// Desktop notifications: the notification service of the session bus
// (org.freedesktop.Notifications) shows them as banners.

namespace desktop::services {

struct Notification {
  std::string appName;  // who sends it
  std::string summary;  // the banner's first line
  std::string body;     // what it says below, may be empty

  bool operator==(const Notification&) const = default;
};

// Hands the notification to the session's notification service and gives the id the service
// gave it. An error when there is no session bus or no notification service on it.
Result<std::uint32_t> showNotification(const Notification& notification,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(3));

}  // namespace desktop::services
