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
  auto item = std::make_shared<NSStatusItem>(length, button);
  if (button) button->statusItem_ = item;
  statusBarState().items.push_back(item);
  return item;
}

void NSStatusBarButton::setImage(const std::shared_ptr<NSImage>& image) {
  image_ = image;
  auto item = statusItem_.lock();
  if (image && item && item->length() == NSVariableStatusItemLength) {
    setFrame(NSMakeRect(0, 0, image->size().width + 2 * kButtonImagePadding, frame().size.height));
  }
}

void NSStatusBarButton::performClick(const Id&) {
  auto item = statusItem_.lock();
  if (item && item->menu()) {
    sim::trackMenu(item->menu());
    return;
  }
  NSApplication::sharedApplication()->sendAction(action_, target(), self_ptr(this));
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
