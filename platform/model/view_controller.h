#pragma once

#include <functional>
#include <memory>

#include "platform/view_controller.h"

namespace mac {

struct NSViewController::State {
  // Makes the view from the interface archive; set by the storyboard that instantiated the
  // controller. Without one the view is an empty NSView.
  std::function<std::shared_ptr<NSView>(NSViewController& owner)> loadView;
  std::shared_ptr<NSView> view;

  static State& of(NSViewController& controller) { return *controller.state_; }
};

}  // namespace mac
