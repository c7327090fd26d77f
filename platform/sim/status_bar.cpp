#include <vector>

#include "platform/application.h"
#include "platform/sim/menu_tracking.h"
#include "platform/sim/process.h"
#include "platform/sim/screen_layout.h"
#include "platform/sim/status_items.h"
#include "platform/sim/world.h"
#include "platform/sim/world_options.h"

using namespace mac;

namespace {

// Room left and right of a status button's image.
constexpr double kButtonImagePadding = 4;

// The items the app put in the bar. The bar does not keep them: an item that its owner lets go
// leaves the bar.
struct StatusBarState {
  std::shared_ptr<NSStatusBar> bar = std::make_shared<NSStatusBar>();
  std::vector<std::weak_ptr<NSStatusItem>> items;
};

StatusBarState& statusBarState() {
  return sim::World::current().process().state<StatusBarState>();
}

}  // namespace

struct NSStatusBarButton::State {
  std::shared_ptr<NSImage> image;
  std::string action;
  std::weak_ptr<NSObject> target;
  NSEventMask sendActionMask = NSEventMaskLeftMouseUp;
  std::weak_ptr<NSStatusItem> statusItem;

  static State& of(NSStatusBarButton& button) { return *button.state_; }
};

struct NSStatusItem::State {
  double length = 0;
  std::shared_ptr<NSStatusBarButton> button;
  std::shared_ptr<NSMenu> menu;

  static State& of(NSStatusItem& item) { return *item.state_; }
};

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
  return sim::kMenuBarHeight;
}

std::shared_ptr<NSStatusItem> NSStatusBar::statusItemWithLength(double length) {
  // A world without room for status buttons (a crowded menu bar) gives items without one.
  const bool withButton = sim::description(sim::World::current()).value("statusBarButtons", true);
  std::shared_ptr<NSStatusBarButton> button;
  if (withButton) {
    button = std::make_shared<NSStatusBarButton>();
    const double width = length == NSVariableStatusItemLength ? thickness() : length;
    button->setFrame(NSMakeRect(0, 0, width, thickness()));
  }
  auto item = std::make_shared<NSStatusItem>();
  NSStatusItem::State::of(*item).length = length;
  NSStatusItem::State::of(*item).button = button;
  if (button) NSStatusBarButton::State::of(*button).statusItem = item;
  statusBarState().items.push_back(item);
  return item;
}

void NSStatusBarButton::setImage(const std::shared_ptr<NSImage>& image) {
  state_->image = image;
  auto item = state_->statusItem.lock();
  if (image && item && item->length() == NSVariableStatusItemLength) {
    setFrame(NSMakeRect(0, 0, image->size().width + 2 * kButtonImagePadding, frame().size.height));
  }
}

void NSStatusBarButton::performClick(const Id&) {
  auto item = state_->statusItem.lock();
  if (item && item->menu()) {
    sim::trackMenu(item->menu());
    return;
  }
  NSApplication::sharedApplication()->sendAction(state_->action, target(), self_ptr(this));
}

namespace sim {

std::shared_ptr<NSStatusItem> appStatusItem(World& world) {
  if (!world.appRunning()) return nullptr;
  auto* state = world.process().existingState<StatusBarState>();
  if (!state) return nullptr;
  for (const auto& weak : state->items) {
    if (auto item = weak.lock()) return item;
  }
  return nullptr;
}

}  // namespace sim
