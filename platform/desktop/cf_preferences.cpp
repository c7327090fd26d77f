/*
 * Passes preference writes and synchronize requests on to the desktop's preference domains. A
 * domain is named by application, user and host, in that order, and both calls must give the same
 * three to mean the same domain.
 */
#include "platform/cf_preferences.h"

#include "platform/desktop/desktop_services.h"

using namespace mac;

namespace {

desktop::PreferenceDomains& domains() {
  return desktop::DesktopServices::current().preferences();
}

}  // namespace

void mac::CFPreferencesSetValue(const std::string& key, const std::optional<Value>& value,
                                const std::string& applicationID, const std::string& userName,
                                const std::string& hostName) {
  domains().set({applicationID, userName, hostName}, key, value);
}

Boolean mac::CFPreferencesSynchronize(const std::string& applicationID, const std::string& userName,
                                      const std::string& hostName) {
  domains().synchronize({applicationID, userName, hostName});
  return true;
}
