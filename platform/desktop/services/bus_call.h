#pragma once

#include <gio/gio.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/services/result.h"

// Calls to the desktop's services on the session bus, each with a time limit, over a
// connection of the caller's own: one that ends never ends the program.

namespace desktop::services {

using Variant = std::shared_ptr<GVariant>;

// Takes over a floating or owned reference.
Variant variantOf(GVariant* value);

class SessionBusConnection {
 public:
  // A connection to $DBUS_SESSION_BUS_ADDRESS; an error when there is no session bus.
  static Result<SessionBusConnection> open();

  // Calls METHOD of INTERFACE at PATH of DESTINATION with ARGUMENTS (a tuple, floating
  // reference taken), and gives the reply, which must be of REPLY_TYPE.
  Result<Variant> call(const std::string& destination, const std::string& path,
                       const std::string& interface, const std::string& method, GVariant* arguments,
                       const char* replyType,
                       std::chrono::milliseconds timeout = std::chrono::seconds(3)) const;

  // The names that have an owner on the bus now.
  Result<std::vector<std::string>> ownedNames() const;

  // The connection's unique name (":1.42").
  std::string uniqueName() const;

 private:
  explicit SessionBusConnection(std::shared_ptr<GDBusConnection> connection)
      : connection_(std::move(connection)) {}

  std::shared_ptr<GDBusConnection> connection_;
};

// What a failed call means: no one serving the name is unavailable, no answer in time timed out.
Error busError(GError* error, const std::string& what);

}  // namespace desktop::services
