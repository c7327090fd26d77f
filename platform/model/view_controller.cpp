#include "platform/view_controller.h"

namespace mac {

std::shared_ptr<NSView> NSViewController::view() {
  if (!view_) {
    view_ = loader_ ? loader_(*this) : std::make_shared<NSView>();
    view_->setNextResponder(self_ptr(this));
    viewDidLoad();
  }
  return view_;
}

}  // namespace mac
