#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ns_object.h"
#include "platform/url.h"
#include "platform/value.h"

namespace mac {

// CoreServices shared file lists: ordered lists of file entries kept by the system, such as the
// user's login items. Lists and entries are reference-counted objects; letting the last
// reference go releases them.

using OSStatus = std::int32_t;
using UInt32 = std::uint32_t;
using CFStringRef = const char*;
using CFAllocatorRef = const void*;
using CFTypeRef = const void*;
using IconRef = const void*;
struct FSRef;

// A shared file list, as LSSharedFileListCreate gives it.
class LSSharedFileList : public NSObject {};
using LSSharedFileListRef = std::shared_ptr<LSSharedFileList>;

// One entry of a list, as a snapshot gives it.
class LSSharedFileListItem : public NSObject {};
using LSSharedFileListItemRef = std::shared_ptr<LSSharedFileListItem>;

using LSSharedFileListResolutionFlags = UInt32;

// The list of the applications the user's session opens at login.
inline constexpr CFStringRef kLSSharedFileListSessionLoginItems =
    "com.apple.LSSharedFileList.SessionLoginItems";
// The insertion anchor that puts a new entry before every other.
extern const LSSharedFileListItemRef kLSSharedFileListItemBeforeFirst;

// The list of that type, or nullptr.
LSSharedFileListRef LSSharedFileListCreate(CFAllocatorRef inAllocator, CFStringRef inListType,
                                           CFTypeRef listOptions);
// The list's entries in its order, or nothing. The seed, when asked for, tells the list's
// version.
std::optional<std::vector<LSSharedFileListItemRef>> LSSharedFileListCopySnapshot(
    const LSSharedFileListRef& inList, UInt32* outSnapshotSeed);
// 0 when the entry resolves; then the URL is set.
OSStatus LSSharedFileListItemResolve(const LSSharedFileListItemRef& inItem,
                                     LSSharedFileListResolutionFlags inFlags,
                                     std::optional<NSURL>* outURL, FSRef* outRef);
// Inserts an entry for the URL right after `insertAfter`; gives the new entry, or nullptr.
LSSharedFileListItemRef LSSharedFileListInsertItemURL(const LSSharedFileListRef& inList,
                                                      const LSSharedFileListItemRef& insertAfter,
                                                      CFStringRef inDisplayName, IconRef inIconRef,
                                                      const NSURL& inURL,
                                                      const Value::Dictionary* inPropertiesToSet,
                                                      const Value::Array* inPropertiesToClear);
// 0 when the entry was in the list and is removed.
OSStatus LSSharedFileListItemRemove(const LSSharedFileListRef& inList,
                                    const LSSharedFileListItemRef& inItem);

}  // namespace mac
