/*
 * Answers the login-item calls through the host's contract, which makes the session list and turns
 * an item into its URL.
 */
#include "platform/model/login_items.h"
#include "platform/model/host_contract.h"

#include <string_view>

namespace mac {

const LSSharedFileListItemRef kLSSharedFileListItemBeforeFirst =
    std::make_shared<LSSharedFileListItem>();

LSSharedFileListRef LSSharedFileListCreate(CFAllocatorRef, CFStringRef inListType, CFTypeRef) {
  // The null test must run before the string_view is built.
  if (!inListType || std::string_view(inListType) != kLSSharedFileListSessionLoginItems) {
    return nullptr;
  }
  return model::hostContract().makeSessionLoginItems();
}

OSStatus LSSharedFileListItemResolve(const LSSharedFileListItemRef& inItem,
                                     LSSharedFileListResolutionFlags, std::optional<NSURL>* outURL,
                                     FSRef*) {
  std::optional<NSURL> url = model::hostContract().resolveLoginItem(inItem);
  // On failure the caller's outURL is left untouched.
  if (!url) return model::kLoginItemNotFound;
  if (outURL) *outURL = url;
  return 0;
}

}  // namespace mac
