#pragma once

#include <gio/gio.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/desktop/services/bus_service.h"

// The status item as a StatusNotifierItem: the object a desktop's panel shows as an icon when
// the session bus has a StatusNotifierWatcher (org.kde.StatusNotifierWatcher).

namespace desktop::services {

// One size of the icon: WIDTH × HEIGHT pixels, each four bytes A, R, G, B (network order).
struct IconPixmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> argb;
};

enum class NotifierClick { Primary, Secondary, Context };

class StatusNotifierItem {
 public:
  struct Callbacks {
    // The watcher took the item (true), or went away (false). On the item's own thread.
    std::function<void(bool registered)> registrationChanged;
    // The panel's host was clicked at X, Y (screen pixels). On the item's own thread.
    std::function<void(NotifierClick click, int x, int y)> clicked;
  };

  // Serves the item with ID and TITLE on the session bus, on a thread of its own, and waits
  // (up to a second) to hear whether a watcher took it. None without a session bus. When the
  // bus goes away the item serves on the next one at the same address.
  static std::unique_ptr<StatusNotifierItem> start(const std::string& id, const std::string& title,
                                                   Callbacks callbacks);
  ~StatusNotifierItem();
  StatusNotifierItem(const StatusNotifierItem&) = delete;
  StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

  // Whether a watcher has the item now.
  bool registered() const;
  // From any thread: the icon at its sizes; the panel is told (NewIcon).
  void setIcon(std::vector<IconPixmap> pixmaps);

  // The bus name the item is served under.
  const std::string& busName() const { return busName_; }

 private:
  StatusNotifierItem(const std::string& id, const std::string& title, Callbacks callbacks);
  // On the item's thread: serves on the session bus, and on the next one when it goes away.
  void serve();
  bool connect();
  void lost();
  void disconnect();
  void watcherAppeared();
  void setRegistered(bool registered);
  GVariant* property(const char* name);

  static void onMethodCall(GDBusConnection*, const char*, const char*, const char*,
                           const char* method, GVariant* parameters,
                           GDBusMethodInvocation* invocation, gpointer self);
  static GVariant* onGetProperty(GDBusConnection*, const char*, const char*, const char*,
                                 const char* name, GError**, gpointer self);

  const std::string id_;
  const std::string title_;
  const std::string busName_;
  const Callbacks callbacks_;

  mutable std::mutex mutex_;
  std::condition_variable answered_;
  bool heardOfWatcher_ = false;  // whether the first answer about the watcher came
  bool registered_ = false;
  bool started_ = false;   // start has returned what registered() said then
  bool reported_ = false;  // what the caller last heard
  std::vector<IconPixmap> pixmaps_;
  GDBusConnection* connection_ = nullptr;  // set while serving

  // On the item's thread only.
  GDBusNodeInfo* node_ = nullptr;
  Retry* retry_ = nullptr;
  guint registration_ = 0;
  guint watch_ = 0;
  gulong closedHandler_ = 0;

  LoopThread thread_;  // last: it ends before what it uses
};

// What a panel does when the user clicks the item served under BUS_NAME: calls Activate (left)
// or ContextMenu (right) with the point X, Y (screen pixels). False, and MESSAGE set, when the
// bus or the item does not answer.
bool clickStatusNotifierItem(const std::string& busName, NotifierClick click, int x, int y,
                             std::string& message);

}  // namespace desktop::services
