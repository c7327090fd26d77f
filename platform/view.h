#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/coder.h"
#include "platform/geometry.h"
#include "platform/layer.h"
#include "platform/layout_constraint.h"
#include "platform/responder.h"
#include "platform/shadow.h"

namespace mac {

class NSWindow;
class NSView;

// A view's animator proxy (NSView.animator): inside an animation group, layout and layer
// changes made through it animate over the group's duration; outside a group they apply at once.
class NSViewAnimator {
 public:
  explicit NSViewAnimator(std::shared_ptr<NSView> view) : view_(std::move(view)) {}

  void layoutSubtreeIfNeeded();
  // The proxy of the view's layer; nothing when the view has no layer.
  std::optional<CALayerAnimator> layer() const;

 private:
  std::shared_ptr<NSView> view_;
};

// A rectangle of the interface, in a tree of views.
class NSView : public NSResponder {
 public:
  NSView() = default;
  explicit NSView(NSRect frame) : frame_(frame) {}

  // initWithCoder: for a plain view; nullptr when the archive cannot be decoded.
  static Id initWithCoder(NSCoder& coder);

  NSRect frame() const { return frame_; }
  virtual void setFrame(NSRect frame) { frame_ = frame; }
  NSRect bounds() const { return NSRect{{0, 0}, frame_.size}; }

  std::shared_ptr<NSView> superview() const { return superview_.lock(); }
  const std::vector<std::shared_ptr<NSView>>& subviews() const { return subviews_; }
  void addSubview(const std::shared_ptr<NSView>& view);
  void removeFromSuperview();

  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }

  // The name the interface archive gives the view, empty when it has none.
  const std::string& identifier() const { return identifier_; }

  // The window the view is in, through its ancestors.
  std::shared_ptr<NSWindow> window() const;
  void setWindow(const std::shared_ptr<NSWindow>& window) { window_ = window; }

  bool setValueForKey(const std::string& key, const Value& value) override;

  // Layer backing: a layer-backed view has a layer; turning it off drops the layer.
  bool wantsLayer() const { return layer_ != nullptr; }
  void setWantsLayer(bool wantsLayer);
  const std::shared_ptr<CALayer>& layer() const { return layer_; }

  std::shared_ptr<NSShadow> shadow() const { return shadow_; }
  // The view keeps a copy, as the platform does.
  void setShadow(const std::shared_ptr<NSShadow>& shadow);

  bool acceptsTouchEvents() const { return acceptsTouchEvents_; }
  void setAcceptsTouchEvents(bool accepts) { acceptsTouchEvents_ = accepts; }

  // Auto layout. A view that translates its autoresizing mask keeps its frame (relative to its
  // superview); the frames of the others follow the active constraints at layoutSubtreeIfNeeded.
  bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMask_; }
  void setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    translatesAutoresizingMask_ = translates;
  }
  NSLayoutXAxisAnchor leftAnchor() { return {weakView(), NSLayoutAttribute::Left}; }
  NSLayoutXAxisAnchor rightAnchor() { return {weakView(), NSLayoutAttribute::Right}; }
  NSLayoutYAxisAnchor topAnchor() { return {weakView(), NSLayoutAttribute::Top}; }
  NSLayoutXAxisAnchor centerXAnchor() { return {weakView(), NSLayoutAttribute::CenterX}; }
  NSLayoutYAxisAnchor centerYAnchor() { return {weakView(), NSLayoutAttribute::CenterY}; }
  NSLayoutDimension widthAnchor() { return {weakView(), NSLayoutAttribute::Width}; }
  NSLayoutDimension heightAnchor() { return {weakView(), NSLayoutAttribute::Height}; }
  // The active constraints this view holds (those whose nearest common ancestor it is).
  const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const {
    return constraints_;
  }
  // Solves the frames of the view's whole view tree from its active constraints, at once.
  void layoutSubtreeIfNeeded();

  NSViewAnimator animator() { return NSViewAnimator(self_ptr(this)); }

 protected:
  // The base view's part of initWithCoder: frame, hidden flag and subviews. False on failure.
  bool decodeView(NSCoder& coder);

 private:
  friend class NSLayoutConstraint;
  std::weak_ptr<NSView> weakView() { return self_ptr(this); }

  NSRect frame_;
  bool hidden_ = false;
  std::string identifier_;
  std::weak_ptr<NSView> superview_;
  std::weak_ptr<NSWindow> window_;
  std::vector<std::shared_ptr<NSView>> subviews_;
  std::shared_ptr<CALayer> layer_;
  std::shared_ptr<NSShadow> shadow_;
  bool acceptsTouchEvents_ = false;
  bool translatesAutoresizingMask_ = true;
  std::vector<std::shared_ptr<NSLayoutConstraint>> constraints_;
};

}  // namespace mac
