#include "platform/animation_context.h"

#include <algorithm>

#include "platform/desktop/x11/animation_context.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/model/animatable_change.h"
#include "platform/model/seam_host.h"

using namespace mac;

namespace desktop {
namespace {

// The app's animation groups and the frames that show them.
struct AnimationState {
  model::AnimationGroups groups;
  std::optional<desktop::Clock::time_point> lastFrame;  // none: no frames are running
  desktop::Clock::duration frameInterval{};
};

AnimationState& animationState() {
  return Host::current().state<AnimationState>();
}

// Whether a group in flight at TIME moves anything on screen: one whose changes did not
// animate needs no frames.
bool showsMovement(const AnimationState& state, desktop::Clock::time_point time) {
  const auto running = state.groups.inFlight(animationTime(time));
  return std::any_of(running.begin(), running.end(), [](const model::RunningAnimation& animation) {
    return !animation.changes.empty();
  });
}

// Frames go at the display's refresh rate, read anew each time they start since monitors
// come and go.
void startFrames(AnimationState& state, desktop::Clock::time_point now) {
  if (state.lastFrame) return;
  state.frameInterval = std::chrono::duration_cast<desktop::Clock::duration>(
      std::chrono::duration<double>(1 / x11::refreshRate(x11::Host::current().connection())));
  state.lastFrame = now;
}

}  // namespace

double animationTime(desktop::Clock::time_point time) {
  return std::chrono::duration<double>(time.time_since_epoch()).count();
}

std::vector<model::RunningAnimation> animationsInFlight(desktop::Clock::time_point time) {
  return animationState().groups.inFlight(animationTime(time));
}

std::optional<desktop::Clock::time_point> nextAnimationFrame() {
  const AnimationState& state = animationState();
  if (!state.lastFrame) return std::nullopt;
  return *state.lastFrame + state.frameInterval;
}

std::vector<model::RunningAnimation> animationsOfNextFrame() {
  const AnimationState& state = animationState();
  if (!state.lastFrame) return {};
  return state.groups.inFlight(animationTime(*state.lastFrame));
}

void animationFrameDrawn(desktop::Clock::time_point time) {
  AnimationState& state = animationState();
  if (!state.lastFrame) return;
  if (!showsMovement(state, time)) {
    state.lastFrame.reset();
  } else {
    state.lastFrame = time;
  }
}

}  // namespace desktop

namespace model {

void SeamHost::noteAnimatableChange(NSObject& target, const std::string& property,
                                    AnimatedValue from) {
  desktop::animationState().groups.noteChange(target, property, std::move(from));
}

void SeamHost::enterAnimator() {
  desktop::animationState().groups.enterAnimator();
}

void SeamHost::leaveAnimator() {
  desktop::animationState().groups.leaveAnimator();
}

}  // namespace model

void NSAnimationContext::runAnimationGroup(const Changes& changes) {
  runAnimationGroup(changes, nullptr);
}

// The model values take their targets at once; the windows showing what animates are drawn
// at each frame until the group's duration has passed, and then its completion handler runs
// on the main loop, as on a Mac.
void NSAnimationContext::runAnimationGroup(const Changes& changes,
                                           std::function<void()> completionHandler) {
  auto& state = desktop::animationState();
  const auto now = desktop::Clock::now();
  NSAnimationContext context;
  state.groups.run(changes, context, desktop::animationTime(now));
  if (desktop::showsMovement(state, now)) desktop::startFrames(state, now);
  if (!completionHandler) return;
  const auto duration = std::chrono::duration_cast<desktop::Clock::duration>(
      std::chrono::duration<double>(context.duration() > 0 ? context.duration() : 0));
  desktop::addTimer(desktop::Host::current().loop(), duration, std::move(completionHandler));
}
