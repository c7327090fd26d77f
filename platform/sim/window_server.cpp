/*
 * Keeps the simulated displays, spaces and windows, and works out from them what is in front, what
 * is on screen and what a window looks like. A map owns the window records, and a separate list
 * holds the same numbers from front to back, so creating and closing a window change both.
 * Ordering a window updates the list and the record, which isOnScreen and windowsFrontToBack read
 * later. Changes are reported to the current world through noteChange and recordActivity.
 */
#include "platform/sim/window_server.h"
#include "platform/sim/world.h"

#include <algorithm>
#include <cmath>

#include "platform/image_view.h"
#include "platform/sim/cg_image.h"
#include "platform/sim/screen_drawing.h"

using namespace mac;

namespace sim {
namespace {

double overlapArea(NSRect a, NSRect b) {
  const double width = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width) -
                       std::max(a.origin.x, b.origin.x);
  const double height = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height) -
                        std::max(a.origin.y, b.origin.y);
  // Both sides are tested because rectangles apart on both axes give two negative lengths, whose
  // product would look like an area. For (0, 0, 100, 100) and (80, 50, 100, 100) the lengths are
  // 20 and 50, so the result is 1000.
  return width > 0 && height > 0 ? width * height : 0;
}

std::optional<std::string> pictureShownBy(const ServerWindow& window) {
  if (!window.appWindow) return window.picture;
  auto image = imageShownBy(*window.appWindow);
  if (!image || !image->cgImage()) return std::nullopt;
  return image->cgImage()->host->picture;
}

}  // namespace

std::shared_ptr<NSImage> imageShownBy(const NSWindow& window) {
  auto view = std::dynamic_pointer_cast<NSImageView>(window.contentView());
  return view ? view->image() : nullptr;
}

std::shared_ptr<SimScreen> WindowServer::attachScreen(NSRect frame, double scale) {
  auto screen = std::make_shared<SimScreen>(frame, scale, nextDisplayID_++);
  screens_.push_back(screen);
  return screen;
}

void WindowServer::switchToNextSpace() {
  // With three spaces this goes 0, 1, 2, 0. The constructor keeps the count at 1 or more, so the
  // remainder is defined. No window record changes: isOnScreen compares each window's space with
  // the active one.
  activeSpace_ = (activeSpace_ + 1) % spaceCount_;
  noteChange("spaces");
}

std::shared_ptr<SimScreen> WindowServer::detachScreen(std::size_t index) {
  if (index >= screens_.size()) return nullptr;
  auto screen = screens_[index];
  // The screens after it move down by one index, so an index kept from before may now mean another
  // screen.
  screens_.erase(screens_.begin() + static_cast<std::ptrdiff_t>(index));
  return screen;
}

std::optional<std::size_t> WindowServer::screenIndexOf(NSRect rect) const {
  std::optional<std::size_t> best;
  double bestArea = 0;
  for (std::size_t index = 0; index < screens_.size(); ++index) {
    const double area = overlapArea(rect, screens_[index]->frame());
    // The strict comparison gives a tie to the earlier screen and leaves the result empty when the
    // rectangle touches none.
    if (area > bestArea) {
      bestArea = area;
      best = index;
    }
  }
  return best;
}

// The new window starts at the back and not ordered in. The returned reference stays valid while
// other windows come and go, because a std::map does not move its elements.
ServerWindow& WindowServer::createWindow(std::string owner) {
  const CGWindowID number = nextNumber_++;
  ServerWindow& window = windows_[number];
  window.number = number;
  window.owner = std::move(owner);
  stackingOrder_.push_back(number);
  return window;
}

// A number already closed is accepted: an NSWindow destroyed after closeAppWindows still closes
// its number here.
void WindowServer::closeWindow(CGWindowID number) {
  noteChange("windows");
  windows_.erase(number);
  std::erase(stackingOrder_, number);
  if (keyWindow_ == number) keyWindow_ = kCGNullWindowID;
}

void WindowServer::closeAppWindows() {
  // The numbers are collected first, because closeWindow erases from the map this loop walks.
  std::vector<CGWindowID> appWindows;
  for (const auto& [number, window] : windows_) {
    if (window.appWindow) appWindows.push_back(number);
  }
  for (CGWindowID number : appWindows) closeWindow(number);
}

ServerWindow* WindowServer::window(CGWindowID number) {
  auto found = windows_.find(number);
  return found == windows_.end() ? nullptr : &found->second;
}

const ServerWindow* WindowServer::window(CGWindowID number) const {
  auto found = windows_.find(number);
  return found == windows_.end() ? nullptr : &found->second;
}

std::vector<const ServerWindow*> WindowServer::windows() const {
  std::vector<const ServerWindow*> all;
  for (const auto& [number, window] : windows_) all.push_back(&window);
  return all;
}

void WindowServer::moveInStackingOrder(CGWindowID number, bool toFront) {
  ServerWindow* moved = window(number);
  if (!moved) return;
  noteChange("windows");
  moved->orderedIn = true;
  // A window last shown on another space moves to the active one.
  moved->space = activeSpace_;
  std::erase(stackingOrder_, number);
  if (toFront) {
    stackingOrder_.insert(stackingOrder_.begin(), number);
  } else {
    stackingOrder_.push_back(number);
  }
}

void WindowServer::orderFront(CGWindowID number) {
  moveInStackingOrder(number, true);
}
void WindowServer::orderBack(CGWindowID number) {
  // Recorded before the move: if a crash is due at this entry, recordActivity throws and the order
  // stays as it was.
  recordActivity("orderBack window " + std::to_string(number));
  moveInStackingOrder(number, false);
}

void WindowServer::orderOut(CGWindowID number) {
  recordActivity("orderOut window " + std::to_string(number));
  noteChange("windows");
  if (ServerWindow* window = this->window(number)) window->orderedIn = false;
  if (keyWindow_ == number) keyWindow_ = kCGNullWindowID;
}

bool WindowServer::isOnScreen(const ServerWindow& window) const {
  const bool allSpaces = window.collectionBehavior & NSWindowCollectionBehaviorCanJoinAllSpaces;
  return window.orderedIn && (allSpaces || window.space == activeSpace_);
}

std::vector<const ServerWindow*> WindowServer::windowsFrontToBack() const {
  std::vector<const ServerWindow*> ordered;
  for (CGWindowID number : stackingOrder_) ordered.push_back(window(number));
  // The sort must be stable to keep the stacking order within a level: windows 1, 2 and 3 with
  // levels 0, 3 and 0 come out as 2, 1, 3.
  std::stable_sort(
      ordered.begin(), ordered.end(),
      [](const ServerWindow* a, const ServerWindow* b) { return a->level > b->level; });
  return ordered;
}

CGImageRef WindowServer::capture(CGWindowID number, CGRect bounds, bool bestResolution) const {
  const ServerWindow* captured = window(number);
  if (!captured || captured->captureFails) return nullptr;
  const CGRect area = CGRectIsNull(bounds) ? captured->frame : bounds;
  double scale = 1;
  // The screen is chosen by the window's whole frame, even when the bounds cover only a part of
  // it.
  if (auto screen = screenIndexOf(captured->frame); screen && bestResolution) {
    scale = screens_[*screen]->backingScaleFactor();
  }
  auto image = std::make_shared<CGImage>();
  image->width = static_cast<std::size_t>(std::lround(area.size.width * scale));
  image->height = static_cast<std::size_t>(std::lround(area.size.height * scale));
  image->host = std::make_shared<CGImage::Host>();
  image->host->picture = pictureShownBy(*captured);
  if (captured->appWindow) {
    // The app's window draws its live views: they are drawn now, as they are.
    const ScreenDrawing* drawing = screenDrawing();
    auto pixels = drawing ? drawing->windowPixels(*captured, area, scale) : nullptr;
    image->host->setPainter([pixels] { return pixels; });
  } else {
    // Other windows are drawn only when the painter runs. It holds a copy of the record, so
    // closing or changing the window meanwhile does not affect the picture.
    image->host->setPainter([shown = *captured, area, scale]() -> render::Surface {
      const ScreenDrawing* drawing = screenDrawing();
      return drawing ? drawing->windowPixels(shown, area, scale) : nullptr;
    });
  }
  return image;
}

}  // namespace sim
