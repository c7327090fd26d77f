#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/desktop/services/bus_call.h"

// Xfce's settings store, xfconfd, over its D-Bus interface (org.xfce.Xfconf): channels of
// properties named like paths ("/backdrop/screen0/monitorHDMI-1/workspace0/last-image").

namespace desktop::services::xfconf {

// The property's value; nothing when it is not set.
Result<std::optional<Variant>> property(const std::string& channel, const std::string& name);
// VALUE is a floating or owned reference, taken.
Status setProperty(const std::string& channel, const std::string& name, GVariant* value);
// Removes the property, so that its program's default holds again.
Status resetProperty(const std::string& channel, const std::string& name);
// Every property under BASE ("/backdrop"), by name.
Result<std::map<std::string, Variant>> properties(const std::string& channel,
                                                  const std::string& base);

}  // namespace desktop::services::xfconf
