#pragma once

#include <vector>

#include "platform/model/animation_groups.h"
#include "render/presentation.h"

namespace render {

// The views as they show at one moment while animation groups are in flight: each animated
// property part of the way from where it was to the model's value.
class AnimatedPresentation : public Presentation {
 public:
  AnimatedPresentation(std::vector<model::RunningAnimation> running, double now);

  mac::NSRect frame(const mac::NSView& view) const override;
  std::optional<mac::CGColorRef> backgroundColor(const mac::CALayer& layer) const override;
  std::optional<mac::CGColorRef> borderColor(const mac::CALayer& layer) const override;
  mac::CGFloat borderWidth(const mac::CALayer& layer) const override;
  mac::CGFloat cornerRadius(const mac::CALayer& layer) const override;

  // One animation in flight of a property.
  struct Step {
    const model::RunningAnimation* animation;
    const model::AnimatedChange* change;
  };

 private:
  // The animations in flight of that property of the target, oldest first.
  std::vector<Step> inFlight(const mac::NSObject& target, const char* property) const;

  std::vector<model::RunningAnimation> running_;
  double now_;
};

}  // namespace render
