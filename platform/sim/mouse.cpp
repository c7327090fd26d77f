#include "platform/sim/mouse.h"

#include "platform/event.h"
#include "platform/sim/power_management.h"

using namespace mac;

namespace sim {

void pressView(World& world, const std::shared_ptr<NSView>& view) {
  world.power().noteUserActivity(world.now());
  world.act([&] { view->mouseDown(std::make_shared<NSEvent>(NSEventType::LeftMouseDown)); });
}

void releaseView(World& world, const std::shared_ptr<NSView>& view) {
  world.act([&] { view->mouseUp(std::make_shared<NSEvent>(NSEventType::LeftMouseUp)); });
}

void clickView(World& world, const std::shared_ptr<NSView>& view) {
  pressView(world, view);
  releaseView(world, view);
}

}  // namespace sim
