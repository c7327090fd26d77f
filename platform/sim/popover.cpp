/*
 * Keeps the simulated popovers: which exist, where each is anchored, and the order of the
 * controller's callbacks when one shows or closes. The constructor and destructor keep the
 * process's list in step with the living objects. Showing and closing flip one flag between the
 * "will" and "did" callbacks, and the functions in sim read that list and flag for the world.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "platform/model/popover.h"
#include "platform/model/popover_keyboard.h"
#include "platform/sim/popover.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {

// The app's popovers, in the order they were made.
struct PopoverState {
  // Not owned: each popover adds itself when constructed and takes itself out when destroyed.
  std::vector<NSPopover*> popovers;
  std::map<const NSPopover*, sim::PopoverAnchor> anchors;
};

}  // namespace

// The simulated popover is where its anchor says; the process's list keeps the anchors.
struct NSPopover::State::Host {};

NSPopover::NSPopover() : state_(std::make_unique<State>()) {
  state_->host = std::make_unique<State::Host>();
  sim::World::current().process().state<PopoverState>().popovers.push_back(this);
}

NSPopover::~NSPopover() {
  auto& world = sim::World::current();
  // A popover may outlive the app's run, and then there is no list to leave.
  if (!world.appRunning()) return;
  // While the process ends its popover list may already be gone.
  if (auto* state = world.process().existingState<PopoverState>()) {
    std::erase(state->popovers, this);
    state->anchors.erase(this);
  }
}

void NSPopover::showRelativeToRect(NSRect rect, const std::shared_ptr<NSView>& view,
                                   NSRectEdge edge) {
  // Stored before the shown test, so showing a popover that is already up moves its anchor without
  // repeating the callbacks.
  sim::World::current().process().state<PopoverState>().anchors[this] = {view, rect, edge};
  if (state_->shown) return;
  auto controller = state_->contentViewController;
  if (controller) {
    // The view is asked for first, so the controller has been told to provide it before it hears
    // viewWillAppear.
    controller->view();
    controller->viewWillAppear();
  }
  state_->shown = true;
  if (controller) controller->viewDidAppear();
}

void NSPopover::performClose(const Id&) {
  // Closing twice sends the callbacks once.
  if (!state_->shown) return;
  auto controller = state_->contentViewController;
  if (controller) controller->viewWillDisappear();
  state_->shown = false;
  // The keyboard is given up after the flag is cleared and before the controller hears
  // viewDidDisappear.
  model::popoverLostKeyboard(*this);
  if (controller) controller->viewDidDisappear();
}

namespace sim {

NSPopover* appPopover(World& world) {
  if (!world.appRunning()) return nullptr;
  auto* state = world.process().existingState<PopoverState>();
  return state && !state->popovers.empty() ? state->popovers.front() : nullptr;
}

std::optional<PopoverAnchor> popoverAnchor(World& world, const NSPopover& popover) {
  // Closing leaves the anchor in the map, so it is this shown test that hides the old position.
  if (!world.appRunning() || !popover.isShown()) return std::nullopt;
  auto* state = world.process().existingState<PopoverState>();
  if (!state) return std::nullopt;
  auto found = state->anchors.find(&popover);
  if (found == state->anchors.end()) return std::nullopt;
  return found->second;
}

void closeTransientPopovers(World& world) {
  if (!world.appRunning()) return;
  world.act([&world] {
    auto* state = world.process().existingState<PopoverState>();
    if (!state) return;
    // Hold them: what a closing popover does may release another.
    std::vector<std::shared_ptr<NSObject>> held;
    // The copied list also keeps the loop valid when a destructor erases from the original. A
    // popover that no shared pointer owns any more locks to null and is skipped.
    for (NSPopover* popover : state->popovers) held.push_back(popover->weak_from_this().lock());
    for (const auto& object : held) {
      auto* popover = static_cast<NSPopover*>(object.get());
      // Application-defined popovers stay open, as closing them is left to the app. Hidden ones
      // need no test, since performClose ignores them.
      if (popover && popover->behavior() != NSPopoverBehavior::ApplicationDefined) {
        popover->performClose(nullptr);
      }
    }
  });
}

}  // namespace sim
