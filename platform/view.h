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
  NSView();
  explicit NSView(NSRect frame);
  ~NSView() override;

  // initWithCoder: for a plain view; nullptr when the archive cannot be decoded.
  static Id initWithCoder(NSCoder& coder);

  NSRect frame() const;
  virtual void setFrame(NSRect frame);
  NSRect bounds() const;

  std::shared_ptr<NSView> superview() const;
  const std::vector<std::shared_ptr<NSView>>& subviews() const;
  void addSubview(const std::shared_ptr<NSView>& view);
  void removeFromSuperview();

  bool isHidden() const;
  void setHidden(bool hidden);

  // The name the interface archive gives the view, empty when it has none.
  const std::string& identifier() const;

  // Whether the view takes the keyboard when the user tabs to it (most views do not).
  virtual bool acceptsFirstResponder() const { return false; }

  // The window the view is in, through its ancestors.
  std::shared_ptr<NSWindow> window() const;
  void setWindow(const std::shared_ptr<NSWindow>& window);

  bool setValueForKey(const std::string& key, const Value& value) override;

  // Layer backing: a layer-backed view has a layer; turning it off drops the layer.
  bool wantsLayer() const;
  void setWantsLayer(bool wantsLayer);
  const std::shared_ptr<CALayer>& layer() const;

  std::shared_ptr<NSShadow> shadow() const;
  // The view keeps a copy, as the platform does.
  void setShadow(const std::shared_ptr<NSShadow>& shadow);

  bool acceptsTouchEvents() const;
  void setAcceptsTouchEvents(bool accepts);

  // Auto layout. A view that translates its autoresizing mask keeps its frame (relative to its
  // superview); the frames of the others follow the active constraints at layoutSubtreeIfNeeded.
  bool translatesAutoresizingMaskIntoConstraints() const;
  void setTranslatesAutoresizingMaskIntoConstraints(bool translates);
  NSLayoutXAxisAnchor leftAnchor();
  NSLayoutXAxisAnchor rightAnchor();
  NSLayoutYAxisAnchor topAnchor();
  NSLayoutXAxisAnchor centerXAnchor();
  NSLayoutYAxisAnchor centerYAnchor();
  NSLayoutDimension widthAnchor();
  NSLayoutDimension heightAnchor();
  // The active constraints this view holds (those whose nearest common ancestor it is).
  const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const;
  // Solves the frames of the view's whole view tree from its active constraints, at once.
  void layoutSubtreeIfNeeded();

  NSViewAnimator animator();

  // What the host keeps for the view; the shared model defines it.
  struct State;

 protected:
  // The base view's part of initWithCoder: frame, hidden flag and subviews. False on failure.
  bool decodeView(NSCoder& coder);

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
