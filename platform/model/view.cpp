/*
 * Keeps a tree of views in memory, with their geometry, visibility, layer and layout anchors. A
 * parent owns its subviews and a subview points back weakly; addSubview and removeFromSuperview
 * change both ends together. Decoding builds the same tree through addSubview, and window walks up
 * it. Methods that use self_ptr, among them addSubview and the anchors, need a view already owned
 * by a shared_ptr.
 */
#include "platform/model/view.h"

#include <algorithm>

#include "platform/model/main_thread_check.h"

namespace mac {

NSView::NSView() : state_(std::make_unique<State>()) {}

NSView::NSView(NSRect frame) : NSView() {
  state_->frame = frame;
}

NSView::~NSView() = default;

// Fills a new view and returns it, leaving the receiver as it was.
Id NSView::initWithCoder(NSCoder& coder) {
  auto view = std::make_shared<NSView>();
  if (!view->decodeView(coder)) return nullptr;
  return view;
}

// Shared with subclasses: NSTextField's initWithCoder calls it on its own new object. An absent
// frame or hidden keeps the present value, a hidden that is not a boolean counts as false, and a
// child that is not a view fails the decode.
bool NSView::decodeView(NSCoder& coder) {
  if (auto frame = coder.decodeRect("frame")) state_->frame = *frame;
  state_->identifier = coder.identifier();
  if (auto hidden = coder.decodeValue("hidden")) state_->hidden = hidden->asBool().value_or(false);
  for (const Id& child : coder.decodeObjects("subviews")) {
    auto subview = std::dynamic_pointer_cast<NSView>(child);
    if (!subview) return false;
    addSubview(subview);
  }
  return true;
}

NSRect NSView::frame() const {
  return state_->frame;
}

void NSView::setFrame(NSRect frame) {
  state_->frame = frame;
}

NSRect NSView::bounds() const {
  // A frame at (10, 20) of 100 by 50 has bounds at (0, 0) of the same size.
  return NSRect{{0, 0}, state_->frame.size};
}

std::shared_ptr<NSView> NSView::superview() const {
  return state_->superview.lock();
}

const std::vector<std::shared_ptr<NSView>>& NSView::subviews() const {
  return state_->subviews;
}

void NSView::addSubview(const std::shared_ptr<NSView>& view) {
  model::checkMainThread("-[NSView addSubview:]");
  // A view has one parent at most. Adding it again to the same parent moves it to the end of the
  // list.
  view->removeFromSuperview();
  state_->subviews.push_back(view);
  view->state_->superview = self_ptr(this);
  view->setNextResponder(self_ptr(this));
}

void NSView::removeFromSuperview() {
  model::checkMainThread("-[NSView removeFromSuperview]");
  auto parent = superview();
  if (!parent) return;
  std::erase(parent->state_->subviews, self_ptr(this));
  state_->superview.reset();
}

bool NSView::isHidden() const {
  return state_->hidden;
}

void NSView::setHidden(bool hidden) {
  state_->hidden = hidden;
}

const std::string& NSView::identifier() const {
  return state_->identifier;
}

std::shared_ptr<NSWindow> NSView::window() const {
  // The view's own window wins; otherwise the search goes up, so a window set on the root serves
  // its descendants.
  if (auto own = state_->window.lock()) return own;
  if (auto parent = superview()) return parent->window();
  return nullptr;
}

void NSView::setWindow(const std::shared_ptr<NSWindow>& window) {
  state_->window = window;
}

bool NSView::setValueForKey(const std::string& key, const Value& value) {
  // A hidden value that is not a boolean goes on to NSResponder like an unknown key.
  if (key == "hidden" && value.asBool()) {
    setHidden(*value.asBool());
    return true;
  }
  return NSResponder::setValueForKey(key, value);
}

bool NSView::wantsLayer() const {
  return state_->layer != nullptr;
}

void NSView::setWantsLayer(bool wantsLayer) {
  model::checkMainThread("-[NSView setWantsLayer:]");
  if (!wantsLayer) {
    // Turning the layer off drops it with its settings; asking again for one that exists keeps it.
    state_->layer.reset();
  } else if (!state_->layer) {
    state_->layer = std::make_shared<CALayer>();
  }
}

const std::shared_ptr<CALayer>& NSView::layer() const {
  return state_->layer;
}

std::shared_ptr<NSShadow> NSView::shadow() const {
  return state_->shadow;
}

void NSView::setShadow(const std::shared_ptr<NSShadow>& shadow) {
  // Keeps a copy, so later changes to the caller's shadow do not reach the view.
  state_->shadow = shadow ? std::make_shared<NSShadow>(*shadow) : nullptr;
}

bool NSView::acceptsTouchEvents() const {
  return state_->acceptsTouchEvents;
}

void NSView::setAcceptsTouchEvents(bool accepts) {
  state_->acceptsTouchEvents = accepts;
}

bool NSView::translatesAutoresizingMaskIntoConstraints() const {
  return state_->translatesAutoresizingMask;
}

void NSView::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
  state_->translatesAutoresizingMask = translates;
}

NSLayoutXAxisAnchor NSView::leftAnchor() {
  return {self_ptr(this), NSLayoutAttribute::Left};
}

NSLayoutXAxisAnchor NSView::rightAnchor() {
  return {self_ptr(this), NSLayoutAttribute::Right};
}

NSLayoutYAxisAnchor NSView::topAnchor() {
  return {self_ptr(this), NSLayoutAttribute::Top};
}

NSLayoutXAxisAnchor NSView::centerXAnchor() {
  return {self_ptr(this), NSLayoutAttribute::CenterX};
}

NSLayoutYAxisAnchor NSView::centerYAnchor() {
  return {self_ptr(this), NSLayoutAttribute::CenterY};
}

NSLayoutDimension NSView::widthAnchor() {
  return {self_ptr(this), NSLayoutAttribute::Width};
}

NSLayoutDimension NSView::heightAnchor() {
  return {self_ptr(this), NSLayoutAttribute::Height};
}

const std::vector<std::shared_ptr<NSLayoutConstraint>>& NSView::constraints() const {
  return state_->constraints;
}

NSViewAnimator NSView::animator() {
  return NSViewAnimator(self_ptr(this));
}

std::optional<CALayerAnimator> NSViewAnimator::layer() const {
  if (!view_->layer()) return std::nullopt;
  return CALayerAnimator(view_->layer());
}

}  // namespace mac
