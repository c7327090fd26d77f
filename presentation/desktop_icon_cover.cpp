/*
 * Hides the desktop icons behind windows that show a captured copy of the desktop picture.
 * doHideDesktopIcon fills transWindow with a window per screen, has spaceChange give them their
 * pictures and subscribes to space and screen changes; doShowDesktopIcon undoes this. A space
 * change refreshes the pictures at once, while a screen change first adds missing windows and
 * refreshes a second later. Windows and screens are paired by index, so spaceChange also moves a
 * window whose frame no longer fits its screen.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "controls/c_toggle_button.h"
#include "platform/application.h"
#include "platform/diagnostics.h"
#include "platform/image_view.h"
#include "platform/screen.h"
#include "platform/window_controller.h"
#include "platform/window_list.h"
#include "platform/workspace.h"
#include "presentation/bg_window.h"
#include "presentation/view_controller.h"

using namespace mac;

namespace {

// A borderless window over the whole screen, above the desktop icons and below every ordinary
// window, on every space. It shows its default background until a refresh gives it a picture.
std::shared_ptr<NSWindow> makeCoverWindow(const std::shared_ptr<NSScreen>& screen) {
  const NSSize size = screen->frame().size;
  auto window = std::make_shared<BGWindow>();
  // The origin is 0, 0 for a second screen too, because this initializer takes the rectangle
  // relative to the screen passed last.
  window->initWithContentRect(NSMakeRect(0, 0, size.width, size.height),
                              NSWindowStyleMaskBorderless, NSBackingStoreType::Buffered, true,
                              screen);
  window->setCollectionBehavior(NSWindowCollectionBehaviorCanJoinAllSpaces);
  window->setLevel(static_cast<NSWindowLevel>(CGWindowLevelForKey(kCGBackstopMenuLevelKey)));
  // The cover must stay up while the app is hidden or inactive, or the icons would reappear as
  // soon as the user turned to another app.
  window->setCanHide(false);
  window->setExcludedFromWindowsMenu(true);
  window->setHidesOnDeactivate(false);
  window->discardCursorRects();
  window->discardEventsMatchingMask(NSEventMaskAny, nullptr);
  window->orderBack(nullptr);
  window->setRestorable(false);
  window->setAnimationBehavior(NSWindowAnimationBehavior::None);
  return window;
}

const std::string* textEntry(const Value::Dictionary& info, const char* key) {
  auto found = info.find(key);
  return found == info.end() ? nullptr : found->second.asString();
}

std::optional<CGWindowID> windowNumberEntry(const Value::Dictionary& info) {
  auto found = info.find("kCGWindowNumber");
  if (found == info.end()) return std::nullopt;
  auto number = found->second.asInteger();
  // The range is checked before the cast, which would otherwise wrap: -1 would become 4294967295
  // and ask for a different window.
  if (!number || *number < 0 || *number > std::numeric_limits<CGWindowID>::max()) {
    return std::nullopt;
  }
  return static_cast<CGWindowID>(*number);
}

// The Dock draws each screen's desktop picture in a window of its own.
bool isDesktopPictureWindow(const Value::Dictionary& info) {
  const std::string* owner = textEntry(info, "kCGWindowOwnerName");
  const std::string* name = textEntry(info, "kCGWindowName");
  return owner && *owner == "Dock" && name && name->starts_with("Desktop Picture");
}

}  // namespace

// The windows must be in transWindow before spaceChange runs, since it fills only those. Each call
// appends a window per screen, so doShowDesktopIcon has to empty the list before the next call.
void ViewController::doHideDesktopIcon() {
  for (const auto& screen : NSScreen::screens()) transWindow.push_back(makeCoverWindow(screen));
  spaceChange();
  NSWorkspace::sharedWorkspace()->notificationCenter()->addObserver(
      shared_from_this(), "spaceChange", NSWorkspaceActiveSpaceDidChangeNotification, nullptr);
  NSNotificationCenter::defaultCenter()->addObserver(
      shared_from_this(),
      "screenChangedWithNotification:", NSApplicationDidChangeScreenParametersNotification,
      nullptr);
}

// The observers go first, so that no space or screen change starts a refresh while the windows are
// being taken down.
void ViewController::doShowDesktopIcon() {
  NSWorkspace::sharedWorkspace()->notificationCenter()->removeObserver(
      shared_from_this(), NSWorkspaceActiveSpaceDidChangeNotification, nullptr);
  NSNotificationCenter::defaultCenter()->removeObserver(
      shared_from_this(), NSApplicationDidChangeScreenParametersNotification, nullptr);
  for (const auto& window : transWindow) {
    window->orderOut(shared_from_this());
    if (auto controller = window->windowController()) controller->setWindow(nullptr);
  }
  transWindow.clear();
}

std::vector<std::shared_ptr<NSImage>> ViewController::captureDesktopPictures() {
  std::vector<std::shared_ptr<NSImage>> pictures;
  // Without a window list there is nothing to capture.
  auto windows = CGWindowListCopyWindowInfo(kCGWindowListOptionOnScreenOnly, kCGNullWindowID);
  if (!windows) return pictures;
  for (const Value& entry : *windows) {
    const Value::Dictionary* info = entry.asDictionary();
    if (!info || info->empty() || !isDesktopPictureWindow(*info)) continue;
    auto number = windowNumberEntry(*info);
    if (!number) continue;
    // The null rectangle stands for the window's own bounds, and the option limits the capture to
    // this one window, which leaves out the icons and windows drawn above it.
    auto capture = CGWindowListCreateImage(CGRectNull, kCGWindowListOptionIncludingWindow, *number,
                                           kCGWindowImageBestResolution);
    if (!capture) continue;  // this window gives no picture
    // With a zero size NSImage takes the capture's pixel size, which spaceChange relies on when it
    // compares sizes.
    pictures.push_back(std::make_shared<NSImage>(capture, NSSize{0, 0}));
  }
  return pictures;
}

void ViewController::spaceChange() {
  if (!outlet(toggleButtonHideDesktopIcons)->isOn()) return;
  auto pictures = captureDesktopPictures();
  auto screens = NSScreen::screens();
  // A timer that fires after the cover came down finds fewer windows than screens: those
  // screens have no window to fill.
  const std::size_t covered = std::min(screens.size(), transWindow.size());
  for (std::size_t index = 0; index < covered; ++index) {
    const NSRect frame = screens[index]->frame();
    // Frames are in points and captures in pixels: a 1440 by 900 screen at scale 2.0 looks for a
    // picture of 2880 by 1800.
    const double factor = screens[index]->backingScaleFactor() == 2.0 ? 2.0 : 1.0;
    const NSSize expected{frame.size.width * factor, frame.size.height * factor};
    auto picture = std::find_if(pictures.begin(), pictures.end(), [&](const auto& image) {
      return image->size().height == expected.height && image->size().width == expected.width;
    });
    // Without a picture of exactly that size the window keeps what it already shows.
    if (picture == pictures.end()) continue;

    auto imageView = std::make_shared<NSImageView>(frame);
    imageView->setImage(*picture);
    const auto& window = transWindow[index];
    if (!CGRectEqualToRect(window->frame(), frame)) window->setFrame(frame, false, false);
    window->setContentView(imageView);
    // A second screen of the same size takes the next matching picture.
    pictures.erase(picture);
  }
}

void ViewController::screenChangedWithNotification(
    const std::shared_ptr<NSNotification>& notification) {
  // Restarting the timer folds a burst of changes into one refresh: notifications at 0.0 and 0.4
  // seconds lead to a single spaceChange at about 1.4.
  if (timerScreenChanged) {
    timerScreenChanged->invalidate();
    timerScreenChanged.reset();
  }
  const bool hasUserInfo = notification && notification->userInfo();
  writeLine(hasUserInfo ? Value(*notification->userInfo()).description() : "nil");
  writeLine("userInfo");
  writeLine("userinfo *****");

  auto screens = NSScreen::screens();
  // Counting from the number of windows adds only those missing: with one window and three
  // screens, for indexes 1 and 2.
  for (std::size_t index = transWindow.size(); index < screens.size(); ++index) {
    transWindow.push_back(makeCoverWindow(screens[index]));
  }
  timerScreenChanged = NSTimer::scheduledTimerWithTimeInterval(1.0, shared_from_this(),
                                                               "spaceChange", nullptr, false);
}
