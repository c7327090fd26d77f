#include "platform/desktop/x11/drawn_window.h"

#include <algorithm>
#include <vector>

#include "platform/button.h"
#include "platform/desktop/host.h"
#include "platform/desktop/host_journal.h"
#include "platform/desktop/x11/animation_context.h"
#include "platform/desktop/x11/application_state.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/image_pixels.h"
#include "platform/desktop/x11/key_map.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/screen_points.h"
#include "platform/event.h"
#include "platform/event_modifier_flags.h"
#include "platform/model/application.h"
#include "render/render.h"

using namespace mac;

namespace desktop {
namespace {

// The app's windows that show a view tree, in the order they were made.
struct DrawnWindows {
  std::vector<DrawnWindow*> windows;
};

std::vector<DrawnWindow*>& drawnWindows() {
  return Host::current().state<DrawnWindows>().windows;
}

// X's modifier bits (ShiftMask, LockMask, ControlMask, Mod1Mask, Mod4Mask).
constexpr unsigned int kShift = 1 << 0;
constexpr unsigned int kLock = 1 << 1;
constexpr unsigned int kControl = 1 << 2;
constexpr unsigned int kMod1 = 1 << 3;
constexpr unsigned int kMod4 = 1 << 6;

// The deepest shown view under (x, y), a point of VIEW from its top left.
std::shared_ptr<NSView> viewAt(const std::shared_ptr<NSView>& view, double x, double y) {
  const double height = view->frame().size.height;
  const auto& subviews = view->subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    const auto& subview = *it;
    if (subview->isHidden()) continue;
    const NSRect frame = subview->frame();
    const double top = height - frame.origin.y - frame.size.height;
    if (x >= frame.origin.x && x < frame.origin.x + frame.size.width && y >= top &&
        y < top + frame.size.height) {
      return viewAt(subview, x - frame.origin.x, y - top);
    }
  }
  return view;
}

void dispatchMouse(DrawnWindow& drawn, const x11::MouseEvent& mouse) {
  if (drawn.modalDialogs > 0) return;
  if (mouse.button != x11::MouseButton::Left || !drawn.content) return;
  const x11::Point location{mouse.location.x - drawn.contentOrigin.x,
                            mouse.location.y - drawn.contentOrigin.y};
  auto event =
      std::make_shared<NSEvent>(mouse.down ? NSEventType::LeftMouseDown : NSEventType::LeftMouseUp);
  if (mouse.down) {
    if (drawn.focusOnPress) x11::focusWindow(*drawn.window);
    auto view = viewAt(drawn.content, location.x, location.y);
    drawn.pressed = view;
    model::handleEvent(event, [&] { view->mouseDown(event); });
  } else if (auto view = drawn.pressed.lock()) {
    drawn.pressed.reset();
    // A push button or checkbox acts when the press ends over it, as its tracking does.
    auto button = std::dynamic_pointer_cast<NSButton>(view);
    const bool over = viewAt(drawn.content, location.x, location.y) == view;
    model::handleEvent(event, [&] {
      if (button && over) {
        button->performClick(nullptr);
      } else {
        view->mouseUp(event);
      }
    });
    noteChange();
  }
}

void draw(DrawnWindow& drawn, desktop::Clock::time_point time) {
  // Laid out first, as the display cycle does before it draws: a view whose constraints no
  // layout has solved yet (the popover's switches before their first click) would show at the
  // frames it was decoded with.
  drawn.content->layoutSubtreeIfNeeded();
  cairo_t* cr = cairo_create(drawn.window->image);
  cairo_save(cr);
  cairo_translate(cr, drawn.contentOrigin.x, drawn.contentOrigin.y);
  paintWindowContent(cr, *drawn.content, time);
  cairo_restore(cr);
  if (drawn.paintFrame) drawn.paintFrame(cr);
  cairo_destroy(cr);
  x11::presentWindow(*drawn.window);
  ++drawn.draws;
  drawn.lastDrawn = time;
}

bool drawable(const DrawnWindow& drawn) {
  return drawn.window->shown && drawn.content && drawn.window->image;
}

bool animates(const NSObject& target, const std::vector<model::RunningAnimation>& running) {
  return std::any_of(running.begin(), running.end(), [&](const model::RunningAnimation& animation) {
    return animation.animatesAny(target);
  });
}

// Whether the view, its layer or anything under it is animating.
bool showsAnimation(const NSView& view, const std::vector<model::RunningAnimation>& running) {
  if (animates(view, running) || (view.layer() && animates(*view.layer(), running))) return true;
  return std::any_of(view.subviews().begin(), view.subviews().end(),
                     [&](const auto& subview) { return showsAnimation(*subview, running); });
}

// One frame of the app's animations: the windows showing one are drawn where it has got to.
// A window whose animation ended since the last frame shows its end now.
void drawAnimationFrame(desktop::Clock::time_point time) {
  const auto running = animationsOfNextFrame();
  for (DrawnWindow* drawn : drawnWindows()) {
    if (drawable(*drawn) && showsAnimation(*drawn->content, running)) draw(*drawn, time);
  }
  animationFrameDrawn(time);
}

}  // namespace

void paintWindowContent(cairo_t* cr, const NSView& content, desktop::Clock::time_point time) {
  cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
  cairo_paint(cr);
  render::drawWindowContent(content, cr, 1, DesktopPresentation(time));
}

std::unique_ptr<DrawnWindow> createDrawnWindow(x11::WindowKind kind, x11::Rect frame,
                                               const std::string& title, bool translucent) {
  auto drawn = std::make_unique<DrawnWindow>();
  DrawnWindow* target = drawn.get();
  x11::WindowCallbacks callbacks;
  callbacks.mouse = [target](const x11::MouseEvent& event) { dispatchMouse(*target, event); };
  callbacks.key = [target](const x11::KeyEvent& event) {
    if (target->key && target->modalDialogs == 0) target->key(event);
  };
  callbacks.clickedOutside = [target](x11::Point location) {
    if (target->clickedOutside) target->clickedOutside(location);
  };
  callbacks.closeRequested = [target] {
    if (target->closeRequested && target->modalDialogs == 0) target->closeRequested();
  };
  drawn->window = x11::createWindow(x11::Host::current().connection(), kind, frame, title,
                                    callbacks, translucent);
  drawnWindows().push_back(target);
  return drawn;
}

DrawnWindow::~DrawnWindow() {
  auto& windows = drawnWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

void redrawWindows() {
  // Drawing runs no app code, so the list does not change under it.
  const auto now = desktop::Clock::now();
  for (DrawnWindow* drawn : drawnWindows()) {
    if (drawable(*drawn)) draw(*drawn, now);
  }
  animationFrameDrawn(now);
}

void runLoopUntil(const std::function<bool()>& done,
                  std::optional<desktop::Clock::time_point> until) {
  redrawWindows();
  while (!done() && !applicationTerminating() && !(until && desktop::Clock::now() >= *until)) {
    auto wake = nextAnimationFrame();
    if (until && (!wake || *until < *wake)) wake = until;
    if (desktop::runOnce(Host::current().loop(), wake)) {
      redrawWindows();
      continue;
    }
    const auto frame = nextAnimationFrame();
    const auto now = desktop::Clock::now();
    if (frame && now >= *frame) drawAnimationFrame(now);
  }
}

unsigned long macModifierFlags(unsigned int xState) {
  unsigned long flags = 0;
  if (xState & kShift) flags |= NSEventModifierFlagShift;
  if (xState & kLock) flags |= NSEventModifierFlagCapsLock;
  if (xState & kControl) flags |= NSEventModifierFlagControl;
  if (xState & kMod1) flags |= NSEventModifierFlagOption;
  if (xState & kMod4) flags |= NSEventModifierFlagCommand;
  return flags;
}

}  // namespace desktop
