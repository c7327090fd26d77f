/*
 * Puts the presentation wallpaper on the attached screens and brings the earlier pictures back,
 * space by space. oldWallpaperUrl is the shared list: applying fills it with what the screens
 * showed, restoring takes out the entries of the active space, and the rest wait until SpaceWatch
 * reports a space change. The pending entries are also kept in the presentation record, written
 * before pictures change and again after they are restored. After an unfinished run,
 * finishRecordedWallpapers rebuilds entries from that record and hands those of other spaces to
 * the same list.
 */
#include "presentation/wallpaper_swap.h"

#include <algorithm>
#include <iterator>

#include "common/globals.h"
#include "controls/c_toggle_button.h"
#include "platform/diagnostics.h"
#include "platform/file_manager.h"
#include "platform/spaces.h"
#include "platform/user_defaults.h"
#include "presentation/presentation_record.h"
#include "presentation/unfinished_presentation.h"
#include "presentation/view_controller.h"

using namespace mac;

namespace {

CGSSpaceID activeSpace() {
  return CGSGetActiveSpace(CGSMainConnectionID());
}

// Fractions are cut off, not rounded: a width of 1512.5 is shown as 1512.
std::string sizeText(const NSRect& frame) {
  return std::to_string(static_cast<long>(frame.size.width)) + " \u00d7 " +
         std::to_string(static_cast<long>(frame.size.height));
}

Value frameValue(const NSRect& frame) {
  return Value(Value::Array{Value(frame.origin.x), Value(frame.origin.y), Value(frame.size.width),
                            Value(frame.size.height)});
}

// The reverse of frameValue: exactly four numbers in the order x, y, width, height, such as 0, 0,
// 1920, 1080. Integers are accepted as well as reals; a null value, another length or a non-number
// gives nothing.
std::optional<NSRect> frameFrom(const Value* value) {
  const Value::Array* numbers = value ? value->asArray() : nullptr;
  if (!numbers || numbers->size() != 4) return std::nullopt;
  double parts[4];
  for (std::size_t index = 0; index < 4; ++index) {
    const Value& number = (*numbers)[index];
    auto real = number.asReal();
    auto integer = number.asInteger();
    if (!real && !integer) return std::nullopt;
    parts[index] = real ? *real : static_cast<double>(*integer);
  }
  return NSMakeRect(parts[0], parts[1], parts[2], parts[3]);
}

// Null for a missing key, which frameFrom accepts. The pointer aims into the dictionary and lasts
// no longer than it does.
const Value* entryOf(const Value::Dictionary& dictionary, const char* key) {
  auto found = dictionary.find(key);
  return found == dictionary.end() ? nullptr : &found->second;
}

// The record's part for the pictures that wait to be put back; nothing when none does.
std::optional<Value::Dictionary> pendingWallpapersPart(
    const std::vector<structScreenUrl>& entries) {
  Value::Array screens;
  for (const structScreenUrl& entry : entries) {
    // An entry without `chosen` was noted while no wallpaper was applied, and one without `url`
    // has nothing to go back to, so neither belongs in the record.
    if (!entry.chosen || !entry.url) continue;
    Value::Dictionary screen{{"frame", frameValue(entry.screen->frame())},
                             {"space", Value(static_cast<std::int64_t>(entry.space))},
                             {"previous", Value(entry.url->path())},
                             {"set", Value(*entry.chosen)}};
    if (entry.options) screen.emplace("options", Value(*entry.options));
    screens.push_back(Value(std::move(screen)));
  }
  if (screens.empty()) return std::nullopt;
  return Value::Dictionary{{"screens", Value(std::move(screens))}};
}

// Replaces the whole part, so callers pass the full list and not just what changed.
void recordPendingWallpapers(const std::vector<structScreenUrl>& entries) {
  if (auto part = pendingWallpapersPart(entries)) {
    presentation_record::recordPart(presentation_record::kWallpaper, *part);
  } else {
    presentation_record::forgetPart(presentation_record::kWallpaper);
  }
}

enum class PutBack { done, leftAlone, pictureGone };

// Puts the previous picture back only where the presentation wallpaper still shows: a picture
// the user chose since stays.
PutBack putBackIfUnchanged(const structScreenUrl& entry) {
  // The check below asks what the screen shows now, so this function suits only entries of the
  // active space.
  if (!entry.chosen || !entry.url) return PutBack::leftAlone;
  auto current = NSWorkspace::sharedWorkspace()->desktopImageURLForScreen(entry.screen);
  if (!current || current->path() != *entry.chosen) return PutBack::leftAlone;
  // Tested after the comparison, so a missing file is not reported when the user has already
  // chosen another picture.
  if (!NSFileManager::defaultManager()->fileExistsAtPath(entry.url->path())) {
    return PutBack::pictureGone;
  }
  setDesktopImage(entry.url->path(), entry.screen, entry.options);
  return PutBack::done;
}

// Takes the entries of the active space out of `entries`.
std::vector<structScreenUrl> takeEntriesOfActiveSpace(std::vector<structScreenUrl>& entries) {
  const CGSSpaceID space = activeSpace();
  std::vector<structScreenUrl> taken;
  // With entries of spaces 3, 5 and 3 and space 3 active, two are returned and the one of space 5
  // stays in the list.
  std::erase_if(entries, [&](const structScreenUrl& entry) {
    if (entry.space != space) return false;
    taken.push_back(entry);
    return true;
  });
  return taken;
}

// Tells the controller when the user switches space, while pictures of other spaces wait.
class SpaceWatch : public NSObject {
 public:
  // Holds the controller weakly: the controller owns this object through wallpaperSpaceWatch, and
  // a strong pointer back would keep both alive for good.
  explicit SpaceWatch(std::weak_ptr<ViewController> controller) {
    exposeSelector("activeSpaceDidChange", [controller](const Id&) {
      if (auto alive = controller.lock()) alive->restorePendingWallpapers();
    });
  }
};

}  // namespace

void setDesktopImage(const std::string& path, const std::shared_ptr<NSScreen>& screen,
                     const std::optional<NSWorkspaceDesktopImageOptions>& options) {
  auto workspace = NSWorkspace::sharedWorkspace();
  // The caller's options win, then those the screen uses now, then defaults, so a picture set
  // without options keeps the way the screen shows its picture.
  auto shown = options ? options : workspace->desktopImageOptionsForScreen(screen);
  auto error = workspace->setDesktopImageURL(NSURL::fileURLWithPath(path), screen,
                                             shown.value_or(NSWorkspaceDesktopImageOptions{}));
  if (error) writeLine(error->description());
}

// Reads the switch through outlet(), so the view must be loaded.
std::optional<std::string> ViewController::chosenWallpaper() {
  auto chosen =
      NSUserDefaults::standardUserDefaults()->objectForKey("kUserdefaultsSelectedWallpaper");
  if (!chosen || !chosen->asString() || !outlet(toggleButtonChangeWallpaper)->isOn()) {
    return std::nullopt;
  }
  return *chosen->asString();
}

// Only computes the list, so wallpaperPartAboutToChange and applySelectedWallpaper build their
// entries the same way. It must run before the wallpaper is set, or the wallpaper itself would be
// taken for the picture to put back. Example: with one entry waiting for space 5, and two screens
// showing pictures on active space 3, the result has three entries.
std::vector<structScreenUrl> ViewController::wallpapersAfterApplying(
    const std::optional<std::string>& chosen) const {
  // Pictures of other spaces still wait for the user to go there.
  const CGSSpaceID space = activeSpace();
  std::vector<structScreenUrl> entries;
  std::copy_if(oldWallpaperUrl.begin(), oldWallpaperUrl.end(), std::back_inserter(entries),
               [space](const structScreenUrl& entry) { return entry.space != space; });
  auto workspace = NSWorkspace::sharedWorkspace();
  for (const auto& screen : NSScreen::screens()) {
    // A screen that gives no picture URL gets no entry, so there is nothing to restore on it
    // later.
    if (auto url = workspace->desktopImageURLForScreen(screen)) {
      entries.push_back(
          {screen, url, space, workspace->desktopImageOptionsForScreen(screen), chosen});
    }
  }
  return entries;
}

// Changes neither the list, the record nor a picture, so it can be asked before the wallpaper goes
// up.
std::optional<Value::Dictionary> ViewController::wallpaperPartAboutToChange() {
  auto chosen = chosenWallpaper();
  if (!chosen) return std::nullopt;
  return pendingWallpapersPart(wallpapersAfterApplying(chosen));
}

void ViewController::applySelectedWallpaper() {
  const auto chosen = chosenWallpaper();
  oldWallpaperUrl = wallpapersAfterApplying(chosen);
  // Without a wallpaper the current pictures are still remembered, but nothing is set or recorded.
  if (!chosen) return;
  // Recorded before the first picture changes. If the run ends in between, a screen not yet
  // changed does not show the recorded wallpaper, and putBackIfUnchanged leaves it alone at the
  // next launch.
  recordPendingWallpapers(oldWallpaperUrl);
  for (const auto& screen : NSScreen::screens()) setDesktopImage(*chosen, screen);
}

void ViewController::restoreOldWallpapers() {
  for (const structScreenUrl& entry : takeEntriesOfActiveSpace(oldWallpaperUrl)) {
    if (entry.url) setDesktopImage(entry.url->path(), entry.screen);
  }
  // Follows the restoring, so a run that ends halfway still has its entries on record. Those of
  // other spaces stay recorded.
  recordPendingWallpapers(oldWallpaperUrl);
  watchSpacesForPendingWallpapers();
}

// Each entry gets one try: it leaves the list whether its picture was put back, left alone or
// gone.
void ViewController::restorePendingWallpapers() {
  for (const structScreenUrl& entry : takeEntriesOfActiveSpace(oldWallpaperUrl)) {
    putBackIfUnchanged(entry);
  }
  recordPendingWallpapers(oldWallpaperUrl);
  watchSpacesForPendingWallpapers();
}

// Brings the observer in line with the list. It is added only when none exists and removed only
// when nothing is pending, so repeated calls do not register it twice.
void ViewController::watchSpacesForPendingWallpapers() {
  // NSWorkspace posts its notifications to its own center, not to the default one.
  auto center = NSWorkspace::sharedWorkspace()->notificationCenter();
  const bool pending = std::any_of(oldWallpaperUrl.begin(), oldWallpaperUrl.end(),
                                   [](const structScreenUrl& entry) { return entry.chosen; });
  if (pending && !wallpaperSpaceWatch) {
    wallpaperSpaceWatch = std::make_shared<SpaceWatch>(self_ptr(this));
    center->addObserver(wallpaperSpaceWatch, "activeSpaceDidChange",
                        NSWorkspaceActiveSpaceDidChangeNotification, nullptr);
  } else if (!pending && wallpaperSpaceWatch) {
    // Comes before the reset, while the pointer still names the observer to remove.
    center->removeObserver(wallpaperSpaceWatch, NSWorkspaceActiveSpaceDidChangeNotification,
                           nullptr);
    wallpaperSpaceWatch.reset();
  }
}

// Pictures of the active space are put back now, those of other spaces are left for later. A part
// without a usable list yields no entries, yet the last steps still run and rewrite the record, so
// bad data does not stay in it.
void finishRecordedWallpapers(const Value::Dictionary& part, PutBackReport& report) {
  const Value* screens = entryOf(part, "screens");
  const auto attached = NSScreen::screens();
  std::vector<structScreenUrl> entries;
  for (const Value& item : screens && screens->asArray() ? *screens->asArray() : Value::Array{}) {
    const Value::Dictionary* recorded = item.asDictionary();
    if (!recorded) continue;
    const auto frame = frameFrom(entryOf(*recorded, "frame"));
    const Value* previous = entryOf(*recorded, "previous");
    const Value* chosen = entryOf(*recorded, "set");
    const Value* space = entryOf(*recorded, "space");
    const Value* options = entryOf(*recorded, "options");
    // Without a frame, a previous picture and the wallpaper that was set, an entry can be neither
    // matched nor checked, so it is skipped without a report.
    if (!frame || !previous || !previous->asString() || !chosen || !chosen->asString()) continue;
    // A screen is recognised by its exact frame. One recorded at 1920 by 1080 that now runs at
    // 2560 by 1440, or has another origin, counts as no longer attached.
    auto screen = std::find_if(attached.begin(), attached.end(),
                               [&](const auto& candidate) { return candidate->frame() == *frame; });
    if (screen == attached.end()) {
      report.couldNot.push_back("the desktop picture of the " + sizeText(*frame) +
                                " screen, which is no longer attached");
      continue;
    }
    // A missing space is taken as the active one, so that entry is tried right away.
    structScreenUrl entry{
        *screen,
        NSURL::fileURLWithPath(*previous->asString()),
        space && space->asInteger() ? static_cast<CGSSpaceID>(*space->asInteger()) : activeSpace(),
        {},
        *chosen->asString()};
    if (options && options->asDictionary()) entry.options = *options->asDictionary();
    entries.push_back(std::move(entry));
  }
  for (const structScreenUrl& entry : takeEntriesOfActiveSpace(entries)) {
    // Counted from 1 for the user: the first attached screen has index 0 and is reported as screen
    // 1.
    const auto index = std::find(attached.begin(), attached.end(), entry.screen) - attached.begin();
    switch (putBackIfUnchanged(entry)) {
      case PutBack::done:
        report.putBack.push_back("the desktop picture of screen " + std::to_string(index + 1));
        break;
      case PutBack::pictureGone:
        report.couldNot.push_back("the picture " + entry.url->path() + ", which is gone");
        break;
      // The user has chosen another picture since, so there is nothing to tell.
      case PutBack::leftAlone:
        break;
    }
  }
  // What remains belongs to other spaces. It is reported now because the user gets a single line
  // at launch.
  for (const structScreenUrl& entry : entries) {
    report.putBack.push_back("the desktop picture of space " + std::to_string(entry.space) +
                             " when you next go there");
  }
  // From here on, restorePendingWallpapers treats these entries like those of the current run.
  auto controller = mainViewController();
  controller->oldWallpaperUrl.insert(controller->oldWallpaperUrl.end(), entries.begin(),
                                     entries.end());
  // Must follow the insert, so that the record keeps the waiting entries and loses those dealt
  // with above.
  recordPendingWallpapers(controller->oldWallpaperUrl);
  controller->watchSpacesForPendingWallpapers();
}
