#include "platform/login_items.h"

#include <string_view>

#include "platform/sim/login_items_list.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {

constexpr OSStatus kFileNotFound = -43;

// A snapshot's entry: the list entry as it was when the snapshot was taken.
class SnapshotItem : public LSSharedFileListItem {
 public:
  explicit SnapshotItem(sim::LoginItemEntry entry) : entry_(std::move(entry)) {}
  const sim::LoginItemEntry& entry() const { return entry_; }

  std::string description() const override {
    return "<LSSharedFileListItem id=" + std::to_string(entry_.id) +
           " url=" + entry_.url.absoluteString() + ">";
  }

 private:
  sim::LoginItemEntry entry_;
};

// The session's login items, as the world keeps them.
class LoginItemsSharedFileList : public LSSharedFileList {};

const SnapshotItem* snapshotItem(const LSSharedFileListItemRef& item) {
  return dynamic_cast<const SnapshotItem*>(item.get());
}

sim::LoginItemsList& loginItems() {
  return sim::World::current().loginItems();
}

}  // namespace

const LSSharedFileListItemRef mac::kLSSharedFileListItemBeforeFirst =
    std::make_shared<LSSharedFileListItem>();

LSSharedFileListRef mac::LSSharedFileListCreate(CFAllocatorRef, CFStringRef inListType, CFTypeRef) {
  if (!inListType || std::string_view(inListType) != kLSSharedFileListSessionLoginItems) {
    return nullptr;
  }
  return std::make_shared<LoginItemsSharedFileList>();
}

std::optional<std::vector<LSSharedFileListItemRef>> mac::LSSharedFileListCopySnapshot(
    const LSSharedFileListRef& inList, UInt32* outSnapshotSeed) {
  if (!inList) return std::nullopt;
  std::vector<LSSharedFileListItemRef> items;
  for (const auto& entry : loginItems().entries()) {
    items.push_back(std::make_shared<SnapshotItem>(entry));
  }
  if (outSnapshotSeed) *outSnapshotSeed = loginItems().seed();
  return items;
}

std::optional<NSURL> mac::LSSharedFileListItemCopyResolvedURL(const LSSharedFileListItemRef& inItem,
                                                              LSSharedFileListResolutionFlags,
                                                              std::shared_ptr<NSError>* outError) {
  const SnapshotItem* item = snapshotItem(inItem);
  if (item && item->entry().resolves) return item->entry().url;
  if (outError)
    *outError =
        std::make_shared<NSError>("NSOSStatusErrorDomain", kFileNotFound, Value::Dictionary{});
  return std::nullopt;
}

OSStatus mac::LSSharedFileListItemResolve(const LSSharedFileListItemRef& inItem,
                                          LSSharedFileListResolutionFlags,
                                          std::optional<NSURL>* outURL, FSRef*) {
  const SnapshotItem* item = snapshotItem(inItem);
  if (!item || !item->entry().resolves) return kFileNotFound;
  if (outURL) *outURL = item->entry().url;
  return 0;
}

LSSharedFileListItemRef mac::LSSharedFileListInsertItemURL(
    const LSSharedFileListRef& inList, const LSSharedFileListItemRef& insertAfter, CFStringRef,
    IconRef, const NSURL& inURL, const Value::Dictionary*, const Value::Array*) {
  if (!inList) return nullptr;
  const SnapshotItem* anchor = snapshotItem(insertAfter);
  if (!anchor && insertAfter != kLSSharedFileListItemBeforeFirst) return nullptr;
  return std::make_shared<SnapshotItem>(
      loginItems().insertAfter(anchor ? anchor->entry().id : 0, inURL));
}

OSStatus mac::LSSharedFileListItemRemove(const LSSharedFileListRef& inList,
                                         const LSSharedFileListItemRef& inItem) {
  const SnapshotItem* item = snapshotItem(inItem);
  if (!inList || !item || !loginItems().remove(item->entry().id)) return kFileNotFound;
  return 0;
}
