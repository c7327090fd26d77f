/*
 * Turns launching at login on or off by first searching a snapshot of the session login items,
 * then acting on the result through a separately opened list. The search yields both the app's
 * entry and an insertion point, and which of them is null decides what happens.
 */
#include "loginitem/launch_on_startup.h"

#include "loginitem/add_loginitem.h"
#include "loginitem/app_entry.h"
#include "platform/bundle.h"
#include "platform/diagnostics.h"

using namespace mac;

namespace {

NSURL appURL() {
  return NSURL::fileURLWithPath(NSBundle::mainBundle()->bundlePath());
}

}  // namespace

LaunchOnStartup::References LaunchOnStartup::loginItemReferences() {
  auto list = LSSharedFileListCreate(nullptr, kLSSharedFileListSessionLoginItems, nullptr);
  auto snapshot = LSSharedFileListCopySnapshot(list, nullptr);
  if (!snapshot) return {nullptr, nullptr};
  // An empty list still yields a non-null anchor, which tells it apart from an unreadable one when
  // enabling.
  if (snapshot->empty()) return {nullptr, kLSSharedFileListItemBeforeFirst};
  const LSSharedFileListItemRef anchor = snapshot->back();
  for (const auto& item : *snapshot) {
    if (isAppEntry(item)) return {item, anchor};
  }
  return {nullptr, anchor};
}

void LaunchOnStartup::setLaunchOnStartup(bool enabled) {
  const References found = loginItemReferences();
  auto list = LSSharedFileListCreate(nullptr, kLSSharedFileListSessionLoginItems, nullptr);
  if (!list) return;
  if (enabled) {
    // Never a second entry; and a list that could not be read is left alone.
    if (!found.existing && found.anchor) {
      LSSharedFileListInsertItemURL(list, found.anchor, nullptr, nullptr, appURL(), nullptr,
                                    nullptr);
    }
  } else if (found.existing) {
    // Removal searches again by itself, so duplicates beyond the one found go too.
    auto removed = addLoginitem().itemRefInLoginItems();
    writeLine(removed ? removed->description() : "none");
  }
}
