#include "render/focus_ring.h"

#include <algorithm>
#include <optional>

#include "platform/layer.h"
#include "render/geometry.h"

using namespace mac;

namespace render {
namespace {

// The keyboard focus colour: the system blue, half covering what is under it.
constexpr double kRingRed = 0.0, kRingGreen = 0.40, kRingBlue = 0.96, kRingAlpha = 0.55;
// The band lies this far outside the outline, this wide.
constexpr double kRingGap = 0.5;
constexpr double kRingWidth = 3;

// Where VIEW is in CONTENT (from its top left, y down); nothing when it is not shown there.
std::optional<Rect> placeInContent(const NSView& content, const NSView& view,
                                   const Presentation& presentation) {
  Rect place{0, 0, presentation.frame(view).size.width, presentation.frame(view).size.height};
  const NSView* current = &view;
  while (current != &content) {
    if (current->isHidden()) return std::nullopt;
    auto superview = current->superview();
    if (!superview) return std::nullopt;
    const Rect inParent =
        rectInParent(presentation.frame(*current), presentation.frame(*superview).size.height);
    place.x += inParent.x;
    place.y += inParent.y;
    current = superview.get();
  }
  return place;
}

double outlineRadius(const NSView& view, const Presentation& presentation) {
  if (view.layer()) {
    const double own = presentation.cornerRadius(*view.layer());
    if (own > 0) return own;
  }
  const NSSize size = presentation.frame(view).size;
  for (const auto& subview : view.subviews()) {
    const NSSize spans = presentation.frame(*subview).size;
    if (subview->layer() && spans.width >= size.width && spans.height >= size.height)
      return presentation.cornerRadius(*subview->layer());
  }
  return 0;
}

}  // namespace

void drawFocusRing(const NSView& content, const NSView& focused, cairo_t* cr, double scale,
                   const Presentation& presentation) {
  auto place = placeInContent(content, focused, presentation);
  if (!place) return;
  const double outset = kRingGap + kRingWidth / 2;
  const double radius = outlineRadius(focused, presentation);
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  roundedRectPath(cr, place->insetBy(-outset, -outset), radius > 0 ? radius + outset : 0);
  cairo_set_source_rgba(cr, kRingRed, kRingGreen, kRingBlue, kRingAlpha);
  cairo_set_line_width(cr, kRingWidth);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace render
