/*
 * Turns the user's mouse button into events for a view. Press and release are separate pieces of
 * work for the app, so what the press sets off is handled before the release is sent.
 */
#include "platform/sim/mouse.h"

#include "platform/event.h"
#include "platform/model/popover_keyboard.h"
#include "platform/sim/key_window.h"
#include "platform/sim/popover.h"
#include "platform/sim/power_management.h"

using namespace mac;

namespace sim {

void pressView(World& world, const std::shared_ptr<NSView>& view) {
  world.power().noteUserActivity(world.now());
  world.act([&] {
    // The popover learns of the click and key routing is set before the view's own handler runs,
    // so that handler already finds the keyboard where the click put it.
    if (NSPopover* popover = appPopover(world)) {
      model::popoverClicked(*popover, *view);
      routeKeyPressesToKeyWindow(world);
    }
    view->mouseDown(std::make_shared<NSEvent>(NSEventType::LeftMouseDown));
  });
}

void releaseView(World& world, const std::shared_ptr<NSView>& view) {
  world.act([&] { view->mouseUp(std::make_shared<NSEvent>(NSEventType::LeftMouseUp)); });
}

void clickView(World& world, const std::shared_ptr<NSView>& view) {
  pressView(world, view);
  releaseView(world, view);
}

}  // namespace sim
