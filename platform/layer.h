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
  const std::optional<CGColorRef>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<CGColorRef> color);
  const std::optional<CGColorRef>& borderColor() const { return borderColor_; }
  void setBorderColor(std::optional<CGColorRef> color);
  CGFloat borderWidth() const { return borderWidth_; }
  void setBorderWidth(CGFloat width);
  CGFloat cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(CGFloat radius);
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks) { masksToBounds_ = masks; }

 private:
  std::optional<CGColorRef> backgroundColor_;
  std::optional<CGColorRef> borderColor_ = CGColorRef{0, 0, 0, 1};
  CGFloat borderWidth_ = 0;
  CGFloat cornerRadius_ = 0;
  bool masksToBounds_ = false;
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
