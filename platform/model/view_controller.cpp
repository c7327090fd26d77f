/*
 * Makes a controller's view on the first call of view and keeps it from then on.
 */
#include "platform/model/view_controller.h"

namespace mac {

NSViewController::NSViewController() : state_(std::make_unique<State>()) {}

NSViewController::~NSViewController() = default;

std::shared_ptr<NSView> NSViewController::view() {
  if (!state_->view) {
    state_->view = state_->loadView ? state_->loadView(*this) : std::make_shared<NSView>();
    state_->view->setNextResponder(self_ptr(this));
    // The view is already stored, so viewDidLoad may call view without loading it again.
    viewDidLoad();
  }
  return state_->view;
}

bool NSViewController::isViewLoaded() const {
  return state_->view != nullptr;
}

}  // namespace mac
