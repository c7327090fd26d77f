#include "platform/view.h"

#include <algorithm>

#include "platform/model/main_thread_check.h"

namespace mac {

Id NSView::initWithCoder(NSCoder& coder) {
  auto view = std::make_shared<NSView>();
  if (!view->decodeView(coder)) return nullptr;
  return view;
}

bool NSView::decodeView(NSCoder& coder) {
  if (auto frame = coder.decodeRect("frame")) frame_ = *frame;
  identifier_ = coder.identifier();
  if (auto hidden = coder.decodeValue("hidden")) hidden_ = hidden->asBool().value_or(false);
  for (const Id& child : coder.decodeObjects("subviews")) {
    auto subview = std::dynamic_pointer_cast<NSView>(child);
    if (!subview) return false;
    addSubview(subview);
  }
  return true;
}

void NSView::addSubview(const std::shared_ptr<NSView>& view) {
  model::checkMainThread("-[NSView addSubview:]");
  view->removeFromSuperview();
  subviews_.push_back(view);
  view->superview_ = self_ptr(this);
  view->setNextResponder(self_ptr(this));
}

void NSView::removeFromSuperview() {
  model::checkMainThread("-[NSView removeFromSuperview]");
  auto parent = superview();
  if (!parent) return;
  std::erase(parent->subviews_, self_ptr(this));
  superview_.reset();
}

std::shared_ptr<NSWindow> NSView::window() const {
  if (auto own = window_.lock()) return own;
  if (auto parent = superview()) return parent->window();
  return nullptr;
}

bool NSView::setValueForKey(const std::string& key, const Value& value) {
  if (key == "hidden" && value.asBool()) {
    setHidden(*value.asBool());
    return true;
  }
  return NSResponder::setValueForKey(key, value);
}

void NSView::setWantsLayer(bool wantsLayer) {
  model::checkMainThread("-[NSView setWantsLayer:]");
  if (!wantsLayer) {
    layer_.reset();
  } else if (!layer_) {
    layer_ = std::make_shared<CALayer>();
  }
}

void NSView::setShadow(const std::shared_ptr<NSShadow>& shadow) {
  shadow_ = shadow ? std::make_shared<NSShadow>(*shadow) : nullptr;
}

std::optional<CALayerAnimator> NSViewAnimator::layer() const {
  if (!view_->layer()) return std::nullopt;
  return CALayerAnimator(view_->layer());
}

}  // namespace mac
