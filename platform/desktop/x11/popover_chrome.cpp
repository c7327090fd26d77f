#include "platform/desktop/x11/popover_chrome.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

constexpr double kCornerRadius = 10;
constexpr double kArrowHalfWidth = 10;

// The outline clockwise from the top left corner: the rounded rectangle, with the arrow in
// its top or bottom edge.
void outline(cairo_t* cr, const PopoverChrome& chrome) {
  const x11::Rect& box = chrome.content;
  const double r = kCornerRadius;
  const double right = box.x + box.width;
  const double bottom = box.y + box.height;
  auto arrowIn = [&](double edge, double direction) {
    cairo_line_to(cr, chrome.arrowX - direction * kArrowHalfWidth, edge);
    cairo_line_to(cr, chrome.arrowX, edge - direction * kPopoverArrowLength);
    cairo_line_to(cr, chrome.arrowX + direction * kArrowHalfWidth, edge);
  };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, box.x + r, box.y);
  if (chrome.arrow && chrome.arrowUp) arrowIn(box.y, 1);
  cairo_arc(cr, right - r, box.y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, right - r, bottom - r, r, 0, M_PI / 2);
  if (chrome.arrow && !chrome.arrowUp) arrowIn(bottom, -1);
  cairo_arc(cr, box.x + r, bottom - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, box.x + r, box.y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

}  // namespace

PopoverChrome popoverChrome(const x11::Rect& content, const x11::Rect& anchor) {
  PopoverChrome chrome;
  chrome.window = content;
  chrome.content = {0, 0, content.width, content.height};
  const double anchorMiddle = anchor.x + anchor.width / 2;
  const bool below = content.y >= anchor.y + anchor.height;
  const bool above = content.y + content.height <= anchor.y;
  if (!below && !above) return chrome;
  chrome.arrow = true;
  chrome.arrowUp = below;
  chrome.window.height += kPopoverArrowLength;
  if (below) {
    chrome.window.y -= kPopoverArrowLength;
    chrome.contentOrigin = {0, kPopoverArrowLength};
    chrome.content.y = kPopoverArrowLength;
  }
  // Kept clear of the rounded corners.
  const double margin = kCornerRadius + kArrowHalfWidth;
  chrome.arrowX = std::clamp(anchorMiddle - content.x, std::min(margin, content.width / 2),
                             std::max(content.width - margin, content.width / 2));
  return chrome;
}

void popoverOutline(cairo_t* cr, const PopoverChrome& chrome) {
  outline(cr, chrome);
}

void paintPopoverChrome(cairo_t* cr, const PopoverChrome& chrome) {
  // The content painted the whole window, the arrow included; the border runs just inside the
  // outline, which is the window's shape.
  cairo_save(cr);
  outline(cr, chrome);
  cairo_clip(cr);
  outline(cr, chrome);
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgb(cr, 0.62, 0.62, 0.62);
  cairo_stroke(cr);
  cairo_restore(cr);
}

PopoverChrome withSoftEdge(PopoverChrome chrome) {
  constexpr double edge = kPopoverSoftEdge;
  chrome.window = {chrome.window.x - edge, chrome.window.y - edge, chrome.window.width + 2 * edge,
                   chrome.window.height + 2 * edge};
  chrome.contentOrigin = {chrome.contentOrigin.x + edge, chrome.contentOrigin.y + edge};
  chrome.content.x += edge;
  chrome.content.y += edge;
  chrome.arrowX += edge;
  return chrome;
}

void paintTranslucentPopoverChrome(cairo_t* cr, const PopoverChrome& chrome) {
  cairo_save(cr);
  // Keeps what lies inside the outline; the rest of the window becomes transparent.
  outline(cr, chrome);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_fill(cr);
  // The soft edge, under what is there: each wider band adds a little more shade near the
  // outline.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
  for (int step = int(kPopoverSoftEdge); step >= 1; --step) {
    outline(cr, chrome);
    cairo_set_line_width(cr, 2 * step);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.035);
    cairo_stroke(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  outline(cr, chrome);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace desktop
