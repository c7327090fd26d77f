/*
 * Turns reports of the pointer entering and leaving the icon into a delayed popup. An enter starts
 * a timer; when it fires, the anchor is asked where the icon is, the text is measured, and the
 * popup is placed, shown, painted and presented. A leave or a click cancels the timer and hides
 * the popup. The window is kept between showings, so later ones move and repaint it.
 */
#include "platform/desktop/x11/status_tooltip.h"
#include "platform/desktop/desktop_services.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/placement.h"
#include "platform/desktop/x11/screen_points.h"
#include "render/text.h"

namespace desktop {
namespace {

// As long as a desktop's toolkit waits before it shows a tooltip.
constexpr auto kHoverDelay = std::chrono::milliseconds(500);
constexpr double kPadding = 6;
constexpr double kHeight = 22;
constexpr double kGap = 4;  // between the icon and the tooltip

render::TextStyle tooltipStyle() {
  render::TextStyle style;
  style.size = 12;
  return style;
}

double widthOf(const std::string& text) {
  // Measuring text needs a cairo context, and the popup may not exist yet, so a one-pixel surface
  // stands in for it.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  const double width = render::textWidth(cr, text, tooltipStyle());
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return std::ceil(width) + 2 * kPadding;
}

}  // namespace

StatusTooltip::StatusTooltip(std::string text, std::function<std::optional<x11::Rect>()> anchor)
    : text_(std::move(text)), anchor_(std::move(anchor)), loop_(Host::current().loop()) {}

StatusTooltip::~StatusTooltip() {
  // The timer's callback captures this, so it must not fire once the tooltip is gone.
  if (pending_) desktop::cancelTimer(loop_, *pending_);
}

void StatusTooltip::pointerOnIcon(bool on) {
  // Cancelled for either report: a second enter restarts the delay, and at most one timer is
  // pending.
  if (pending_) desktop::cancelTimer(loop_, *pending_);
  pending_.reset();
  if (!on) {
    hide();
    return;
  }
  pending_ = desktop::addTimer(loop_, kHoverDelay, [this] {
    pending_.reset();
    show();
  });
}

std::optional<x11::Rect> StatusTooltip::shownFrame() const {
  if (!window_ || !window_->shown) return std::nullopt;
  return window_->frame;
}

void StatusTooltip::show() {
  const auto icon = anchor_();
  if (!icon) return;
  // Under the icon, or above it when the tray is at the bottom; kept on its monitor.
  const double width = widthOf(text_);
  const x11::Rect monitor = x11::monitorHolding(*icon, monitorFrames());
  double y = icon->y + icon->height + kGap;
  // On a monitor 1080 high, an icon at y 1056 and 24 high would put the tooltip at 1084 to 1106,
  // so it goes to 1056 - 4 - 22 = 1030 instead.
  if (y + kHeight > monitor.y + monitor.height) y = icon->y - kGap - kHeight;
  // The max keeps the upper bound from falling below the lower, which std::clamp requires: text
  // wider than the monitor starts at its left edge.
  const double x = std::clamp(icon->x + icon->width / 2 - width / 2, monitor.x,
                              std::max(monitor.x, monitor.x + monitor.width - width));
  const x11::Rect frame{x, y, width, kHeight};
  if (!window_)
    window_ = x11::createWindow(x11::Host::current().connection(), x11::WindowKind::Popup, frame,
                                DesktopServices::current().appNames().name);
  else
    x11::setWindowFrame(*window_, frame);
  x11::showWindow(*window_);
  cairo_t* cr = cairo_create(window_->image);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_paint(cr);
  render::TextStyle style = tooltipStyle();
  style.color = {1, 1, 1, 1};
  render::drawText(cr, text_, {kPadding, 0, width - 2 * kPadding, kHeight}, style);
  cairo_destroy(cr);
  x11::presentWindow(*window_);
}

void StatusTooltip::hide() {
  if (window_ && window_->shown) x11::hideWindow(*window_);
}

}  // namespace desktop
