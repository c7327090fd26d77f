#include "loginitem/add_loginitem.h"

#include <string>

#include "platform/bundle.h"

using namespace mac;

LSSharedFileListItemRef addLoginitem::itemRefInLoginItems() {
  const std::string appPath = NSBundle::mainBundle()->bundlePath();
  auto list = LSSharedFileListCreate(nullptr, kLSSharedFileListSessionLoginItems, nullptr);
  if (!list) return nullptr;

  LSSharedFileListItemRef candidate;
  UInt32 seed = 0;
  auto snapshot = LSSharedFileListCopySnapshot(list, &seed);
  if (snapshot) {
    // Every entry is looked at, so the last one with the app's path is taken.
    for (std::size_t index = 0; index < snapshot->size(); ++index) {
      const auto& item = (*snapshot)[index];
      std::optional<NSURL> url;
      if (LSSharedFileListItemResolve(item, 0, &url, nullptr) != 0 || !url) continue;
      if (url->path().compare(appPath) == 0) candidate = item;
    }
  }
  snapshot.reset();
  list.reset();

  if (candidate) {
    auto removalList = LSSharedFileListCreate(nullptr, kLSSharedFileListSessionLoginItems, nullptr);
    if (removalList) LSSharedFileListItemRemove(removalList, candidate);
  }
  return candidate;
}
