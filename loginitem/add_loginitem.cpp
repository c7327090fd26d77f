/*
 * Works in two passes over the session login items: a snapshot collects the matching entries, then
 * a freshly opened list removes them, so nothing is removed while the snapshot is being walked.
 */
#include "loginitem/add_loginitem.h"

#include <vector>

#include "loginitem/app_entry.h"

using namespace mac;

LSSharedFileListItemRef addLoginitem::itemRefInLoginItems() {
  auto list = LSSharedFileListCreate(nullptr, kLSSharedFileListSessionLoginItems, nullptr);
  if (!list) return nullptr;

  // Every entry that is the app goes: one left behind would still start it at login.
  std::vector<LSSharedFileListItemRef> entries;
  UInt32 seed = 0;
  if (auto snapshot = LSSharedFileListCopySnapshot(list, &seed)) {
    for (const auto& item : *snapshot) {
      if (isAppEntry(item)) entries.push_back(item);
    }
  }
  list.reset();
  if (entries.empty()) return nullptr;

  auto removalList = LSSharedFileListCreate(nullptr, kLSSharedFileListSessionLoginItems, nullptr);
  if (!removalList) return nullptr;
  for (const auto& entry : entries) LSSharedFileListItemRemove(removalList, entry);
  // The check for an empty vector above guarantees a last element here.
  return entries.back();
}
