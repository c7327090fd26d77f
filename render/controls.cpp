/*
 * Draws what standard controls show inside their bounds, using cairo for shapes and drawText for
 * labels. drawViewContent picks the drawing function by the view's dynamic type, and each one
 * saves and restores the context around its own shapes. Image pixels come from the Presentation.
 */
#include "render/controls.h"

#include "platform/box.h"
#include "platform/button.h"
#include "platform/image_view.h"
#include "platform/status_bar.h"
#include "platform/text_field.h"
#include "render/paint.h"
#include "render/text.h"

using namespace mac;

namespace render {
namespace {

constexpr double kSystemFontSize = 13;
constexpr CGColorRef kBezelColor{1, 1, 1, 1};
constexpr CGColorRef kBezelEdgeColor{0, 0, 0, 0.2};
constexpr CGColorRef kAccentColor{0, 0.478, 1, 1};
// A push button's bezel is this tall, centred in its frame, like the regular control size.
constexpr double kPushBezelHeight = 22;
constexpr double kCheckBoxSide = 14;

void drawTextField(cairo_t* cr, const NSTextField& field, Rect bounds) {
  drawText(cr, field.stringValue(), bounds.insetBy(2, 0), TextStyle{.size = kSystemFontSize});
}

void drawPushButton(cairo_t* cr, const NSButton& button, Rect bounds) {
  const double height = std::min(kPushBezelHeight, bounds.height);
  // In bounds 100 wide and 32 high the bezel is 88 by 22, starting 6 in and 5 down. Bounds lower
  // than 22 are filled to their full height.
  const Rect bezel{bounds.x + 6, bounds.y + (bounds.height - height) / 2, bounds.width - 12,
                   height};
  cairo_save(cr);
  roundedRectPath(cr, bezel, 5);
  setColor(cr, kBezelColor);
  // The path is kept so that the edge can be stroked along the same outline.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.5);
  setColor(cr, kBezelEdgeColor);
  cairo_stroke(cr);
  cairo_restore(cr);
  drawText(cr, button.title(), bezel.insetBy(4, 0),
           TextStyle{.size = kSystemFontSize, .alignment = TextAlignment::Center});
}

void drawCheckBox(cairo_t* cr, const NSButton& button, Rect bounds) {
  // In bounds 18 high the box starts 2 down; its left edge is 2 in at any height.
  const Rect box{bounds.x + 2, bounds.y + (bounds.height - kCheckBoxSide) / 2, kCheckBoxSide,
                 kCheckBoxSide};
  const bool on = button.state() == NSControlStateValueOn;
  cairo_save(cr);
  roundedRectPath(cr, box, 3);
  setColor(cr, on ? kAccentColor : kBezelColor);
  cairo_fill_preserve(cr);
  if (!on) {
    cairo_set_line_width(cr, 0.5);
    setColor(cr, kBezelEdgeColor);
    cairo_stroke(cr);
  } else {
    // The box outline is still the current path after the fill, and without this it would be
    // stroked along with the tick.
    cairo_new_path(cr);
    // The tick is given from the box's top left corner with y down, so the middle point is its
    // lowest; it fits a side of 14 and must change with kCheckBoxSide.
    cairo_move_to(cr, box.x + 3.5, box.y + 7.5);
    cairo_line_to(cr, box.x + 6, box.y + 10);
    cairo_line_to(cr, box.x + 10.5, box.y + 4);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kBezelColor);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // The title gets what is left to the right of the box: it starts 22 into the bounds, so a check
  // box 100 wide leaves 78 for it.
  const double titleX = box.x + kCheckBoxSide + 6;
  drawText(cr, button.title(), {titleX, bounds.y, bounds.x + bounds.width - titleX, bounds.height},
           TextStyle{.size = kSystemFontSize});
}

void drawBox(cairo_t* cr, const NSBox& box, Rect bounds) {
  cairo_save(cr);
  // A stroke lies half on each side of its path, so half a unit of inset keeps the line of width 1
  // inside the bounds.
  roundedRectPath(cr, bounds.insetBy(0.5, 0.5), 5);
  setColor(cr, box.borderColor().CGColor());
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void drawImage(cairo_t* cr, const NSImage* image, Rect bounds, const Presentation& presentation) {
  if (!image) return;
  cairo_surface_t* pixels = presentation.pixels(*image);
  if (!pixels) return;
  // The fit goes by the image's own size, not its pixel count, so a surface with more pixels is
  // drawn finer rather than larger.
  paintImage(cr, pixels, fitProportionallyDown(image->size().width, image->size().height, bounds));
}

}  // namespace

void drawViewContent(cairo_t* cr, const NSView& view, Rect bounds,
                     const Presentation& presentation) {
  // The first match wins, so a type derived from another one listed here must be tested before its
  // base.
  if (auto* field = dynamic_cast<const NSTextField*>(&view)) {
    drawTextField(cr, *field, bounds);
  } else if (auto* button = dynamic_cast<const NSButton*>(&view)) {
    if (button->buttonType() == NSButtonType::Switch) {
      drawCheckBox(cr, *button, bounds);
    } else {
      drawPushButton(cr, *button, bounds);
    }
  } else if (auto* box = dynamic_cast<const NSBox*>(&view)) {
    drawBox(cr, *box, bounds);
  } else if (auto* imageView = dynamic_cast<const NSImageView*>(&view)) {
    drawImage(cr, imageView->image().get(), bounds, presentation);
  } else if (auto* statusButton = dynamic_cast<const NSStatusBarButton*>(&view)) {
    drawImage(cr, statusButton->image().get(), bounds, presentation);
  }
}

}  // namespace render
