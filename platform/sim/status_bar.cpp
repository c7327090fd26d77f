/*
 * Gives the running app a status bar whose items and buttons live in the state of its simulated
 * process, reached through statusBarItems(). An item is made with or without a button, as the
 * world description says, and a button's frame follows its image while the item's length is
 * variable. Clicking through to a menu is handed to the simulated menu tracking.
 */
#include "platform/model/status_bar.h"
#include "platform/model/seam_host.h"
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

model::StatusBarItems& statusBarItems() {
  return sim::World::current().process().state<model::StatusBarItems>();
}

}  // namespace

// The simulated bar keeps nothing of its own for a button.
struct NSStatusBarButton::State::Host {};

NSStatusBarButton::NSStatusBarButton() : state_(std::make_unique<State>()) {
  state_->host = std::make_shared<State::Host>();
}

std::shared_ptr<NSStatusBar> NSStatusBar::systemStatusBar() {
  return statusBarItems().bar;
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
    // The variable length is a negative marker, not a width, so the button starts as a square as
    // wide as the bar is thick, until setImage fits it.
    const double width = length == NSVariableStatusItemLength ? thickness() : length;
    button->setFrame(NSMakeRect(0, 0, width, thickness()));
  }
  return statusBarItems().add(length, button);
}

void NSStatusBarButton::setImage(const std::shared_ptr<NSImage>& image) {
  state_->image = image;
  auto item = state_->statusItem.lock();
  // An item of fixed length keeps its width whatever the image. With a variable length, an image
  // 18 points wide gives 18 + 2 * 4 = 26.
  if (image && item && item->length() == NSVariableStatusItemLength) {
    setFrame(NSMakeRect(0, 0, image->size().width + 2 * kButtonImagePadding, frame().size.height));
  }
}

void model::SeamHost::popUpStatusItemMenu(NSStatusBarButton&, const std::shared_ptr<NSMenu>& menu) {
  sim::trackMenu(menu);
}

namespace sim {

std::shared_ptr<NSStatusItem> appStatusItem(World& world) {
  if (!world.appRunning()) return nullptr;
  // A null here means the app has no status bar state yet, which counts as having no item.
  auto* items = world.process().existingState<model::StatusBarItems>();
  return items ? items->firstItem() : nullptr;
}

}  // namespace sim
