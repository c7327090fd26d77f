/*
 * Compares resolved path strings exactly; an item that does not resolve to a URL is no match.
 */
#include "loginitem/app_entry.h"

#include "platform/bundle.h"

using namespace mac;

bool isAppEntry(const LSSharedFileListItemRef& item) {
  std::optional<NSURL> url;
  if (LSSharedFileListItemResolve(item, 0, &url, nullptr) != 0 || !url) return false;
  return url->path().compare(NSBundle::mainBundle()->bundlePath()) == 0;
}
