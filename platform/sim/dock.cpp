/*
 * Keeps a list of pictures, one per space, for each attached screen, together with the two windows
 * that make up its desktop. The lists hold what was chosen; the picture window is a copy of the
 * active space's entry, made by showPicture. That copy is made at once when a desktop is added or
 * the space changes, but only after kRedrawDelay when a picture is set.
 */
#include "platform/sim/dock.h"

#include <algorithm>
#include <filesystem>

#include "platform/sim/change_journal.h"
#include "platform/sim/image_file.h"
#include "platform/sim/virtual_clock.h"

using namespace mac;

namespace sim {
namespace {

// NSOSStatusErrorDomain's paramErr: the screen given is not one of the system's.
constexpr long kParameterError = -50;

// One template serves the const and the non-const lookup. The result points into the vector, so it
// holds only until a desktop is added or removed.
template <class Desktops>
auto findDesktop(Desktops& desktops, const NSScreen* screen) {
  auto found = std::find_if(desktops.begin(), desktops.end(),
                            [&](const auto& desktop) { return desktop.screen.get() == screen; });
  return found == desktops.end() ? nullptr : &*found;
}

}  // namespace

void Dock::addDesktop(const std::shared_ptr<SimScreen>& screen, const std::string& picture,
                      Value::Dictionary options, bool captureFails) {
  ServerWindow& pictureWindow = server_.createWindow("Dock");
  pictureWindow.level = kCGDesktopWindowLevel;
  pictureWindow.frame = screen->frame();
  pictureWindow.collectionBehavior = NSWindowCollectionBehaviorCanJoinAllSpaces;
  pictureWindow.captureFails = captureFails;
  server_.orderBack(pictureWindow.number);

  ServerWindow& iconsWindow = server_.createWindow("Finder");
  iconsWindow.level = kCGDesktopIconWindowLevel;
  iconsWindow.frame = screen->frame();
  iconsWindow.collectionBehavior = NSWindowCollectionBehaviorCanJoinAllSpaces;
  server_.orderBack(iconsWindow.number);

  // The one entry is copied to each space, so all of them start with the same picture and options.
  std::vector<DesktopPicture> spaces(static_cast<std::size_t>(server_.spaceCount()),
                                     DesktopPicture{picture, std::move(options)});
  desktops_.push_back({screen, std::move(spaces), pictureWindow.number, iconsWindow.number});
  noteChange("screens");
  showPicture(desktops_.back());
}

void Dock::removeDesktop(const NSScreen* screen) {
  Desktop* desktop = find(screen);
  if (!desktop) return;
  // The windows are closed while the desktop pointer is still valid; the erase below destroys the
  // entry that holds their numbers.
  server_.closeWindow(desktop->pictureWindow);
  server_.closeWindow(desktop->iconsWindow);
  std::erase_if(desktops_, [&](const Desktop& each) { return each.screen.get() == screen; });
  noteChange("screens");
}

Dock::Desktop* Dock::find(const NSScreen* screen) {
  return findDesktop(desktops_, screen);
}

const Dock::Desktop* Dock::desktopOf(const NSScreen* screen) const {
  return findDesktop(desktops_, screen);
}

std::shared_ptr<NSError> Dock::setDesktopPicture(const NSScreen* screen, const std::string& path,
                                                 const Value::Dictionary& options) {
  Desktop* desktop = find(screen);
  if (!desktop) {
    return std::make_shared<NSError>(
        "NSOSStatusErrorDomain", kParameterError,
        Value::Dictionary{{"NSLocalizedDescription", Value("The screen is not attached.")}});
  }
  if (auto error = imageFileError(path)) return error;
  // The braces build a new entry before the assignment, so options may refer to the very entry
  // being replaced, as when the user keeps the current options.
  desktop->spaces[static_cast<std::size_t>(server_.activeSpace())] = {path, options};
  // The screen may be detached before this runs, so the desktop is looked up again and the
  // captured pointer is only compared. What is drawn is the space active by then, with its latest
  // picture.
  clock_.scheduleForSystem(kRedrawDelay, [this, screen] {
    if (Desktop* shown = find(screen)) showPicture(*shown);
  });
  noteChange("screens");
  return nullptr;
}

// Each space has its own desktop pictures.
void Dock::activeSpaceChanged() {
  for (Desktop& desktop : desktops_) showPicture(desktop);
  noteChange("screens");
}

// The active space must be below the space count at the time the desktop was added, as the list is
// not resized later.
const Dock::DesktopPicture& Dock::current(const Desktop& desktop) const {
  return desktop.spaces[static_cast<std::size_t>(server_.activeSpace())];
}

void Dock::showPicture(Desktop& desktop) {
  const std::string& picture = current(desktop).picture;
  ServerWindow* window = server_.window(desktop.pictureWindow);
  // For "desktop-pictures/dawn.png" the window is named "Desktop Picture - dawn.png".
  window->name = "Desktop Picture - " + std::filesystem::path(picture).filename().string();
  window->picture = picture;
  window->pictureOptions = current(desktop).options;
}

}  // namespace sim
