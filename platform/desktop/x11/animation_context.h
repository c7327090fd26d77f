#pragma once

#include <optional>
#include <vector>

#include "platform/desktop/event_loop.h"
#include "platform/model/animation_groups.h"

namespace desktop {

// The host's clock in the seconds the animation groups count in.
double animationTime(desktop::Clock::time_point time);

// The app's animation groups in flight at TIME, oldest first.
std::vector<model::RunningAnimation> animationsInFlight(desktop::Clock::time_point time);

// When the windows showing an animation are next to be drawn: one frame of the first
// monitor's refresh rate after the last, none while nothing animates (the loop then sleeps).
std::optional<desktop::Clock::time_point> nextAnimationFrame();

// What the next frame shows: every group still in flight at the last frame, so that the end
// of one that has ended since is drawn too.
std::vector<model::RunningAnimation> animationsOfNextFrame();

// The windows have been drawn at TIME. Once that showed the end of every animation, frames
// stop until the next group starts.
void animationFrameDrawn(desktop::Clock::time_point time);

}  // namespace desktop
