/*
 * Puts the app's status items into the desktop's tray as X11 icons. statusItemWithLength makes a
 * button together with its icon; the icon's mouse events come back through buttonMouse, which
 * turns those the button listens for into clicks, and setImage sends pixels the other way. The
 * list of items lives in the current Host's state, so these calls need a Host.
 */
#include "platform/status_bar.h"

#include "platform/desktop/host.h"
#include "platform/desktop/image_pixels.h"
#include "platform/desktop/status_items.h"
#include "platform/desktop/x11/status_item.h"
#include "platform/model/application.h"
#include "platform/model/status_bar.h"

using namespace mac;

namespace {

// The tray's icons are square, as tall as the tray.
constexpr double kTrayThickness = 24;

model::StatusBarItems& statusBarItems() {
  return desktop::Host::current().state<model::StatusBarItems>();
}

}  // namespace

// The button is an icon in the desktop's tray.
struct NSStatusBarButton::State::Host {
  // Empty until statusItemWithLength fills it, which is why the code that uses it tests it first.
  std::unique_ptr<x11::StatusItem> trayIcon;
};

namespace {

// A press or release on the tray icon: the button acts on the kinds its mask names, with the
// real event as the application's current event.
void buttonMouse(NSStatusBarButton& button, const x11::MouseEvent& mouse) {
  if (mouse.button == x11::MouseButton::Other) return;
  const bool left = mouse.button == x11::MouseButton::Left;
  const NSEventType type =
      left ? (mouse.down ? NSEventType::LeftMouseDown : NSEventType::LeftMouseUp)
           : (mouse.down ? NSEventType::RightMouseDown : NSEventType::RightMouseUp);
  // Each event type has one bit in the mask: a type numbered 2 gives 1 << 2, or 4. A button whose
  // mask lacks the bit ignores the event.
  const NSEventMask bit = NSEventMask{1} << static_cast<unsigned>(type);
  if (!(button.sendActionMask() & bit)) return;
  auto event = std::make_shared<NSEvent>(type);
  model::handleEvent(event, [&] { button.performClick(nullptr); });
}

}  // namespace

NSStatusBarButton::NSStatusBarButton() : state_(std::make_unique<State>()) {
  // Made with the button, so the code below can follow state_->host without a test.
  state_->host = std::make_unique<State::Host>();
}
// Defined here because destroying the state needs the complete State::Host.
NSStatusBarButton::~NSStatusBarButton() = default;

void NSStatusBarButton::setImage(const std::shared_ptr<NSImage>& image) {
  state_->image = image;
  if (!image || !state_->host->trayIcon) return;
  // If no pixels can be had, the icon stays as it was.
  if (cairo_surface_t* pixels = desktop::imagePixels(*image)) {
    x11::setStatusItemImage(*state_->host->trayIcon, pixels);
  }
}

void model::popUpStatusItemMenu(NSStatusBarButton& button, const std::shared_ptr<NSMenu>& menu) {
  // The menu opens at the icon's lower left corner: an icon at y 0 and 24 high gives y 24. Without
  // a known frame it opens at 0, 0.
  auto frame = desktop::statusButtonFrame(button).value_or(x11::Rect{});
  desktop::popUpMenu(menu, {frame.x, frame.y + frame.height});
}

std::shared_ptr<NSStatusBar> NSStatusBar::systemStatusBar() {
  return statusBarItems().bar;
}

double NSStatusBar::thickness() const {
  return kTrayThickness;
}

std::shared_ptr<NSStatusItem> NSStatusBar::statusItemWithLength(double length) {
  auto button = std::make_shared<NSStatusBarButton>();
  button->setFrame(NSMakeRect(0, 0, thickness(), thickness()));
  // A plain pointer, because the button owns the icon that holds this callback; a shared one would
  // form a cycle and keep both alive.
  NSStatusBarButton* target = button.get();
  NSStatusBarButton::State::of(*button).host->trayIcon = x11::createStatusItem(
      desktop::Host::current().connection(),
      [target](const x11::MouseEvent& mouse) { buttonMouse(*target, mouse); });
  return statusBarItems().add(length, button);
}

namespace desktop {

std::shared_ptr<NSStatusItem> appStatusItem() {
  return statusBarItems().firstItem();
}

std::optional<x11::Rect> statusButtonFrame(const NSView& view) {
  // Any view other than a status bar button has no tray icon, and so no frame.
  auto* button = dynamic_cast<const NSStatusBarButton*>(&view);
  if (!button) return std::nullopt;
  auto& icon = NSStatusBarButton::State::of(*button).host->trayIcon;
  return icon ? x11::statusItemFrame(*icon) : std::nullopt;
}

bool statusItemInTray() {
  auto item = appStatusItem();
  if (!item || !item->button()) return false;
  auto& icon = NSStatusBarButton::State::of(*item->button()).host->trayIcon;
  return icon && x11::statusItemInTray(*icon);
}

}  // namespace desktop
