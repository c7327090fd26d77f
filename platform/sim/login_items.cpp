/*
 * Implements the shared file list calls on top of the world's login items. The list reference
 * carries no data: it only has to be non-null, and each call goes to the current world's list.
 * Items handed to the app are copies of entries, and their ids lead back to the live list for
 * inserting and removing.
 */
#include "platform/login_items.h"

#include "platform/model/login_items.h"
#include "platform/model/seam_host.h"
#include "platform/sim/login_items_list.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {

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
  // A copy, so the item keeps its URL and resolves flag after the live entry is removed.
  sim::LoginItemEntry entry_;
};

// The session's login items, as the world keeps them.
class LoginItemsSharedFileList : public LSSharedFileList {};

// Gives nullptr for a null reference and for an item of another class, such as a position marker,
// so callers test the result before using an id.
const SnapshotItem* snapshotItem(const LSSharedFileListItemRef& item) {
  return dynamic_cast<const SnapshotItem*>(item.get());
}

sim::LoginItemsList& loginItems() {
  return sim::World::current().loginItems();
}

}  // namespace

LSSharedFileListRef model::SeamHost::makeSessionLoginItems() {
  return std::make_shared<LoginItemsSharedFileList>();
}

std::optional<NSURL> model::SeamHost::resolveLoginItem(const LSSharedFileListItemRef& inItem) {
  const SnapshotItem* item = snapshotItem(inItem);
  // Judged from the snapshot's copy; the live list is not consulted.
  if (!item || !item->entry().resolves) return std::nullopt;
  return item->entry().url;
}

std::optional<std::vector<LSSharedFileListItemRef>> mac::LSSharedFileListCopySnapshot(
    const LSSharedFileListRef& inList, UInt32* outSnapshotSeed) {
  if (!inList) return std::nullopt;
  std::vector<LSSharedFileListItemRef> items;
  for (const auto& entry : loginItems().entries()) {
    items.push_back(std::make_shared<SnapshotItem>(entry));
  }
  // The seed is optional for the caller. It belongs to the same state as the items, as nothing
  // changes the list in between.
  if (outSnapshotSeed) *outSnapshotSeed = loginItems().seed();
  return items;
}

LSSharedFileListItemRef mac::LSSharedFileListInsertItemURL(
    const LSSharedFileListRef& inList, const LSSharedFileListItemRef& insertAfter, CFStringRef,
    IconRef, const NSURL& inURL, const Value::Dictionary*, const Value::Array*) {
  if (!inList) return nullptr;
  const SnapshotItem* anchor = snapshotItem(insertAfter);
  // An item that is no snapshot entry is accepted only if it is the before-first marker, which
  // becomes anchor id 0 below. A snapshot item passes its own id, and if that entry has since gone
  // the list appends at the end.
  if (!anchor && insertAfter != kLSSharedFileListItemBeforeFirst) return nullptr;
  return std::make_shared<SnapshotItem>(
      loginItems().insertAfter(anchor ? anchor->entry().id : 0, inURL));
}

OSStatus mac::LSSharedFileListItemRemove(const LSSharedFileListRef& inList,
                                         const LSSharedFileListItemRef& inItem) {
  const SnapshotItem* item = snapshotItem(inItem);
  // The tests run left to right, so the item is known to be non-null before its id is read.
  // Removing the same item twice reports not found the second time.
  if (!inList || !item || !loginItems().remove(item->entry().id)) return model::kLoginItemNotFound;
  return 0;
}
