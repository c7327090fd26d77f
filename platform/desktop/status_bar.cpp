#include "platform/status_bar.h"

#include <vector>

#include "platform/application.h"
#include "platform/desktop/host.h"
#include "platform/desktop/image_pixels.h"
#include "platform/desktop/status_items.h"
#include "platform/desktop/x11/status_item.h"
#include "platform/model/application.h"

using namespace mac;

namespace {

// The tray's icons are square, as tall as the tray.
constexpr double kTrayThickness = 24;

struct StatusBarState {
  std::shared_ptr<NSStatusBar> bar = std::make_shared<NSStatusBar>();
  std::vector<std::weak_ptr<NSStatusItem>> items;
};

StatusBarState& statusBarState() {
  return desktop::Host::current().state<StatusBarState>();
}

}  // namespace

struct NSStatusBarButton::State {
  std::shared_ptr<NSImage> image;
  std::string action;
  std::weak_ptr<NSObject> target;
  NSEventMask sendActionMask = NSEventMaskLeftMouseUp;
  std::weak_ptr<NSStatusItem> statusItem;
  std::unique_ptr<x11::StatusItem> trayIcon;

  static State& of(NSStatusBarButton& button) { return *button.state_; }
  static const State& of(const NSStatusBarButton& button) { return *button.state_; }
};

struct NSStatusItem::State {
  double length = 0;
  std::shared_ptr<NSStatusBarButton> button;
  std::shared_ptr<NSMenu> menu;

  static State& of(NSStatusItem& item) { return *item.state_; }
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
  const NSEventMask bit = NSEventMask{1} << static_cast<unsigned>(type);
  if (!(button.sendActionMask() & bit)) return;
  auto event = std::make_shared<NSEvent>(type);
  model::handleEvent(event, [&] { button.performClick(nullptr); });
}

}  // namespace

NSStatusBarButton::NSStatusBarButton() : state_(std::make_unique<State>()) {}
NSStatusBarButton::~NSStatusBarButton() = default;

std::shared_ptr<NSImage> NSStatusBarButton::image() const {
  return state_->image;
}
void NSStatusBarButton::setAction(const std::string& action) {
  state_->action = action;
}
const std::string& NSStatusBarButton::action() const {
  return state_->action;
}
void NSStatusBarButton::setTarget(const Id& target) {
  state_->target = target;
}
Id NSStatusBarButton::target() const {
  return state_->target.lock();
}
void NSStatusBarButton::sendActionOn(NSEventMask mask) {
  state_->sendActionMask = mask;
}
NSEventMask NSStatusBarButton::sendActionMask() const {
  return state_->sendActionMask;
}

void NSStatusBarButton::setImage(const std::shared_ptr<NSImage>& image) {
  state_->image = image;
  if (!image || !state_->trayIcon) return;
  if (cairo_surface_t* pixels = desktop::imagePixels(*image)) {
    x11::setStatusItemImage(*state_->trayIcon, pixels);
  }
}

void NSStatusBarButton::performClick(const Id&) {
  auto item = state_->statusItem.lock();
  if (item && item->menu()) {
    auto frame = desktop::statusButtonFrame(*this).value_or(x11::Rect{});
    desktop::popUpMenu(item->menu(), {frame.x, frame.y + frame.height});
    return;
  }
  NSApplication::sharedApplication()->sendAction(state_->action, target(), self_ptr(this));
}

NSStatusItem::NSStatusItem() : state_(std::make_unique<State>()) {}
NSStatusItem::~NSStatusItem() = default;

std::shared_ptr<NSStatusBarButton> NSStatusItem::button() const {
  return state_->button;
}
void NSStatusItem::setMenu(const std::shared_ptr<NSMenu>& menu) {
  state_->menu = menu;
}
std::shared_ptr<NSMenu> NSStatusItem::menu() const {
  return state_->menu;
}
double NSStatusItem::length() const {
  return state_->length;
}

std::shared_ptr<NSStatusBar> NSStatusBar::systemStatusBar() {
  return statusBarState().bar;
}

double NSStatusBar::thickness() const {
  return kTrayThickness;
}

std::shared_ptr<NSStatusItem> NSStatusBar::statusItemWithLength(double length) {
  auto button = std::make_shared<NSStatusBarButton>();
  button->setFrame(NSMakeRect(0, 0, thickness(), thickness()));
  NSStatusBarButton* target = button.get();
  NSStatusBarButton::State::of(*button).trayIcon = x11::createStatusItem(
      desktop::Host::current().connection(),
      [target](const x11::MouseEvent& mouse) { buttonMouse(*target, mouse); });
  auto item = std::make_shared<NSStatusItem>();
  NSStatusItem::State::of(*item).length = length;
  NSStatusItem::State::of(*item).button = button;
  NSStatusBarButton::State::of(*button).statusItem = item;
  statusBarState().items.push_back(item);
  return item;
}

namespace desktop {

std::shared_ptr<NSStatusItem> appStatusItem() {
  for (const auto& weak : statusBarState().items) {
    if (auto item = weak.lock()) return item;
  }
  return nullptr;
}

std::optional<x11::Rect> statusButtonFrame(const NSView& view) {
  auto* button = dynamic_cast<const NSStatusBarButton*>(&view);
  if (!button) return std::nullopt;
  auto& icon = NSStatusBarButton::State::of(*button).trayIcon;
  return icon ? x11::statusItemFrame(*icon) : std::nullopt;
}

bool statusItemInTray() {
  auto item = appStatusItem();
  if (!item || !item->button()) return false;
  auto& icon = NSStatusBarButton::State::of(*item->button()).trayIcon;
  return icon && x11::statusItemInTray(*icon);
}

}  // namespace desktop
