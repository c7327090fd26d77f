#pragma once

#include <gio/gio.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "platform/desktop/services/bus_service.h"

// A StatusNotifierWatcher of the test's own on the session bus, as a desktop's panel runs one:
// it takes the name org.kde.StatusNotifierWatcher, keeps the bus names of the items that
// register with it and counts their NewIcon signals. Destroying it lets the name go, as when
// the panel quits.
class StatusNotifierWatcher {
 public:
  explicit StatusNotifierWatcher(const std::string& busAddress);
  ~StatusNotifierWatcher();
  StatusNotifierWatcher(const StatusNotifierWatcher&) = delete;
  StatusNotifierWatcher& operator=(const StatusNotifierWatcher&) = delete;

  std::vector<std::string> registeredItems() const;
  int newIcons() const;

  // The property NAME of the item at SERVICE (a new reference), or null when it cannot be read.
  GVariant* itemProperty(const std::string& service, const char* name) const;
  // Calls METHOD(x, y) of the item, as a panel does when the user clicks it; false on an error.
  bool callItem(const std::string& service, const char* method, int x, int y) const;
  // Sends METHOD(x, y) COUNT times as fast as the bus takes them, asking for no reply, as a
  // client that floods the item does; false when the bus does not take them.
  bool floodItem(const std::string& service, const char* method, int count) const;

 private:
  void serve(const std::string& busAddress, std::promise<std::string>& started);

  mutable std::mutex mutex_;
  std::vector<std::string> registered_;
  int newIcons_ = 0;
  GDBusConnection* connection_ = nullptr;
  desktop::services::LoopThread thread_;  // last: it ends before what it uses
};
