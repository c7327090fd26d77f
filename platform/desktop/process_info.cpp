#include "platform/process_info.h"

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/system_version.h"

using namespace mac;

// The desktop answers as the system the app knows best, macOS 14.0. STAGECURTAIN_MACOS_VERSION
// ("11.7", "12.0.1") makes it answer as another, so that the paths the app takes on older
// systems can be used on the desktop as well.

namespace {

NSOperatingSystemVersion runningVersion() {
  NSOperatingSystemVersion version{14, 0, 0};
  if (const char* text = std::getenv("STAGECURTAIN_MACOS_VERSION")) {
    long long major = 0, minor = 0, patch = 0;
    if (std::sscanf(text, "%lld.%lld.%lld", &major, &minor, &patch) >= 1) {
      version = {major, minor, patch};
    }
  }
  return version;
}

}  // namespace

std::shared_ptr<NSProcessInfo> NSProcessInfo::processInfo() {
  static const auto info = std::make_shared<NSProcessInfo>();
  return info;
}

bool NSProcessInfo::isOperatingSystemAtLeastVersion(const NSOperatingSystemVersion& version) const {
  return runningVersion() >= version;
}

std::string desktop::systemVersionText() {
  const NSOperatingSystemVersion version = runningVersion();
  std::string text =
      std::to_string(version.majorVersion) + "." + std::to_string(version.minorVersion);
  if (version.patchVersion != 0) text += "." + std::to_string(version.patchVersion);
  return text;
}
