#include "platform/login_items.h"

#include <filesystem>

#include "platform/bundle.h"
#include "platform/desktop/autostart_items.h"
#include "platform/desktop/desktop_errors.h"
#include "platform/model/seam_host.h"
#include "platform/model/login_items.h"

using namespace mac;

namespace {

// A bundle's entry starts the bundle's program on the desktop.
constexpr const char* kDesktopArgument = "--desktop";

struct LoginCommand {
  std::vector<std::string> command;
  std::string name;
  std::string icon;  // the icon theme's name of the bundle's icon, if it has one
};

// The command of a new entry for the bundle or program at URL; nothing when a bundle names
// no program.
std::optional<LoginCommand> loginCommandFor(const NSURL& url) {
  std::filesystem::path path = url.path();
  if (path.extension() != ".app")
    return LoginCommand{{path.string()}, path.filename().string(), ""};
  NSBundle bundle(path.string());
  auto executable = bundle.objectForInfoDictionaryKey("CFBundleExecutable");
  if (!executable || !executable->asString()) return std::nullopt;
  auto name = bundle.objectForInfoDictionaryKey("CFBundleName");
  auto icon = bundle.objectForInfoDictionaryKey("CFBundleIconName");
  std::filesystem::path program = path / "Contents" / "MacOS" / *executable->asString();
  return LoginCommand{{program.string(), kDesktopArgument},
                      name && name->asString() ? *name->asString() : path.stem().string(),
                      icon && icon->asString() ? *icon->asString() : ""};
}

// An entry of the autostart folder, as a snapshot gives it.
class AutostartItem : public LSSharedFileListItem {
 public:
  explicit AutostartItem(desktop::services::AutostartEntry entry) : entry_(std::move(entry)) {}
  const desktop::services::AutostartEntry& entry() const { return entry_; }

  std::string description() const override {
    return "<LSSharedFileListItem file=" + entry_.file.string() + ">";
  }

 private:
  desktop::services::AutostartEntry entry_;
};

// The user's autostart folder, as the environment named it when the list was made.
class AutostartList : public LSSharedFileList {
 public:
  desktop::services::AutostartFolder folder;
};

// Null for an empty reference as well as for an item of another class, so callers need just one
// test.
const AutostartItem* autostartItem(const LSSharedFileListItemRef& item) {
  return dynamic_cast<const AutostartItem*>(item.get());
}

AutostartList* autostartList(const LSSharedFileListRef& list) {
  return dynamic_cast<AutostartList*>(list.get());
}

}  // namespace

LSSharedFileListRef model::SeamHost::makeSessionLoginItems() {
  return std::make_shared<AutostartList>();
}

std::optional<NSURL> model::SeamHost::resolveLoginItem(const LSSharedFileListItemRef& inItem) {
  const AutostartItem* item = autostartItem(inItem);
  return item ? desktop::loginItemOf(item->entry()) : std::nullopt;
}

std::optional<std::vector<LSSharedFileListItemRef>> mac::LSSharedFileListCopySnapshot(
    const LSSharedFileListRef& inList, UInt32* outSnapshotSeed) {
  AutostartList* list = autostartList(inList);
  if (!list) return std::nullopt;
  std::vector<LSSharedFileListItemRef> items;
  for (auto& entry : list->folder.entries())
    items.push_back(std::make_shared<AutostartItem>(entry));
  if (outSnapshotSeed) *outSnapshotSeed = 0;
  return items;
}

// The folder keeps no order: the new entry is a file of its own, wherever the anchor is.
LSSharedFileListItemRef mac::LSSharedFileListInsertItemURL(
    const LSSharedFileListRef& inList, const LSSharedFileListItemRef& insertAfter, CFStringRef,
    IconRef, const NSURL& inURL, const Value::Dictionary*, const Value::Array*) {
  AutostartList* list = autostartList(inList);
  if (!list || (!autostartItem(insertAfter) && insertAfter != kLSSharedFileListItemBeforeFirst)) {
    return nullptr;
  }
  auto command = loginCommandFor(inURL);
  if (!command) return nullptr;
  auto created = list->folder.create(command->command, command->name, command->icon);
  if (!created.ok()) {
    desktop::reportDesktopError(created.error());
    return nullptr;
  }
  return std::make_shared<AutostartItem>(std::move(created).value());
}

OSStatus mac::LSSharedFileListItemRemove(const LSSharedFileListRef& inList,
                                         const LSSharedFileListItemRef& inItem) {
  AutostartList* list = autostartList(inList);
  const AutostartItem* item = autostartItem(inItem);
  std::error_code failure;
  // An item can outlive its file, since it comes from an earlier snapshot. A lookup that fails
  // with an error also counts as not found, because this overload of exists reports through the
  // error code instead of throwing.
  if (!list || !item || !std::filesystem::exists(item->entry().file, failure))
    return model::kLoginItemNotFound;
  return list->folder.remove(item->entry()).ok() ? 0 : model::kLoginItemNotFound;
}
