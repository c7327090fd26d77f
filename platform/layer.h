#pragma once

#include <memory>
#include <optional>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/ns_object.h"

namespace mac {

// The Core Animation layer behind a layer-backed view. Setting a property inside an animation
// group that allows implicit animation animates it over the group's duration.
class CALayer : public NSObject {
 public:
  CALayer();
  ~CALayer() override;

  const std::optional<CGColorRef>& backgroundColor() const;
  void setBackgroundColor(std::optional<CGColorRef> color);
  const std::optional<CGColorRef>& borderColor() const;
  void setBorderColor(std::optional<CGColorRef> color);
  CGFloat borderWidth() const;
  void setBorderWidth(CGFloat width);
  CGFloat cornerRadius() const;
  void setCornerRadius(CGFloat radius);
  bool masksToBounds() const;
  void setMasksToBounds(bool masks);

  // What the host keeps for the layer; the shared model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

// The layer as seen through a view's animator proxy: inside an animation group its changes
// animate over the group's duration.
class CALayerAnimator {
 public:
  explicit CALayerAnimator(std::shared_ptr<CALayer> layer) : layer_(std::move(layer)) {}

  void setBorderColor(std::optional<CGColorRef> color);
  void setBorderWidth(CGFloat width);

 private:
  std::shared_ptr<CALayer> layer_;
};

}  // namespace mac
