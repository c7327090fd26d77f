/*
 * Reads both names from Info.plist; each entry that is missing, not text or empty is replaced
 * separately by the bundle folder's stem, so "/apps/Foo.app" gives "Foo".
 */
#include "platform/desktop/app_names.h"

#include <filesystem>

#include "platform/bundle.h"

desktop::AppNames desktop::appNamesOf(const mac::NSBundle& bundle) {
  const std::string folderName = std::filesystem::path(bundle.bundlePath()).stem().string();
  auto entry = [&](const char* key) {
    auto value = bundle.objectForInfoDictionaryKey(key);
    return value && value->asString() && !value->asString()->empty() ? *value->asString()
                                                                     : folderName;
  };
  return AppNames{entry("CFBundleName"), entry("CFBundleExecutable")};
}
