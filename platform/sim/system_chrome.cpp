/*
 * Paints with cairo what the simulated system itself shows: the desktop, window frames, the menu
 * bar, popovers, menus, alerts, the file panel and banners. The functions keep nothing between
 * calls; everything comes from the box and texts passed in. Floating panels are built from back to
 * front: the shadow, the rounded body, then text and controls, so the order of calls decides what
 * covers what. The small helpers leave their colour and line width set in the context, and the
 * panel functions confine that with cairo_save and cairo_restore.
 */
#include "platform/sim/system_chrome.h"

#include <algorithm>
#include <cmath>

#include "platform/color.h"
#include "platform/shadow.h"
#include "platform/sim/screen_presentation.h"
#include "render/layer_drawing.h"
#include "render/paint.h"
#include "render/text.h"

using namespace mac;

namespace sim {
namespace {

using render::Rect;
using render::TextAlignment;
using render::TextStyle;

constexpr CGColorRef kWindowBackground{0.925, 0.925, 0.925, 1};
constexpr CGColorRef kTitleBar{0.89, 0.89, 0.89, 1};
// Translucent black, so a separator or outline darkens whatever lies under it and must be drawn
// after it.
constexpr CGColorRef kSeparator{0, 0, 0, 0.12};
constexpr CGColorRef kPanelBackground{0.96, 0.96, 0.96, 1};
constexpr CGColorRef kAccent{0, 0.478, 1, 1};
constexpr CGColorRef kWhite{1, 1, 1, 1};
constexpr CGColorRef kLabel{0, 0, 0, 0.85};
constexpr CGColorRef kSecondaryLabel{0, 0, 0, 0.5};
// Shared by the window frame, which adds this height above the content, and by
// drawOtherApplicationWindow, which takes it off the box first; the two must agree.
constexpr double kTitleBarHeight = 28;
// NSImageScaling values.
constexpr std::int64_t kScaleProportionallyDown = 0;
constexpr std::int64_t kScaleAxesIndependently = 1;
constexpr std::int64_t kScaleNone = 2;
constexpr std::int64_t kScaleProportionallyUpOrDown = 3;

void fillRounded(cairo_t* cr, Rect rect, double radius, const CGColorRef& color) {
  roundedRectPath(cr, rect, radius);
  render::setColor(cr, color);
  cairo_fill(cr);
}

// Cairo centres a line on its path, so the path is moved in by half the width to keep the whole
// line inside the rectangle. With a width of 1 the path runs 0.5 in and the line covers the
// outermost point.
void strokeRounded(cairo_t* cr, Rect rect, double radius, const CGColorRef& color, double width) {
  roundedRectPath(cr, rect.insetBy(width / 2, width / 2), radius);
  render::setColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The soft shadow that the window server gives floating panels.
void panelShadow(cairo_t* cr, Rect rect, double radius, double blur) {
  NSShadow shadow;
  shadow.setShadowColor(NSColor::blackColor().colorWithAlphaComponent(0.3));
  // In AppKit's convention a negative height drops the shadow downward. A blur of 12 gives a drop
  // of 4 points.
  shadow.setShadowOffset(NSSize{0, -blur / 3});
  shadow.setShadowBlurRadius(blur);
  render::drawShadow(cr, {rect, radius}, shadow);
}

void button(cairo_t* cr, Rect rect, const std::string& title, bool isDefault) {
  if (isDefault) {
    fillRounded(cr, rect, 6, kAccent);
  } else {
    fillRounded(cr, rect, 6, kWhite);
    strokeRounded(cr, rect, 6, kSeparator, 0.5);
  }
  render::drawText(cr, title, rect,
                   {.color = isDefault ? kWhite : kLabel, .alignment = TextAlignment::Center});
}

// A missing key and a value that holds no integer both give nothing, so the caller's default
// covers both.
std::optional<std::int64_t> integerOption(const Value::Dictionary& options, const char* key) {
  auto found = options.find(key);
  return found == options.end() ? std::nullopt : found->second.asInteger();
}

// Where the picture goes on a desktop of that size for the scaling and clipping chosen.
Rect pictureRect(double width, double height, Rect box, std::int64_t scaling, bool clipping) {
  double factor = 1;
  // The smaller ratio shows the whole picture, the larger one covers the whole box. A 200 by 100
  // picture in a 100 by 100 box has a fit of 0.5, giving 100 by 50, and a fill of 1, giving 200 by
  // 100.
  const double fit = std::min(box.width / width, box.height / height);
  const double fill = std::max(box.width / width, box.height / height);
  switch (scaling) {
    case kScaleAxesIndependently:
      return box;
    case kScaleNone:
      factor = 1;
      break;
    case kScaleProportionallyDown:
      // The cap at 1 means a small picture is never enlarged: 50 by 50 in a 100 by 100 box keeps
      // its size, with the fill colour around it.
      factor = std::min(1.0, fit);
      break;
    case kScaleProportionallyUpOrDown:
    // An unknown scaling number is treated like the proportional default. Clipping matters in this
    // case only.
    default:
      factor = clipping ? fill : fit;
      break;
  }
  const double w = width * factor;
  const double h = height * factor;
  // The offsets turn negative when the picture is larger than the box: 200 wide in a box 100 wide
  // starts 50 points left of it. The caller's clip cuts off what sticks out.
  return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

void folderIcon(cairo_t* cr, Rect icon) {
  const CGColorRef back{0.36, 0.66, 0.93, 1};
  const CGColorRef front{0.47, 0.74, 0.97, 1};
  fillRounded(cr, {icon.x + 4, icon.y + 10, 24, 12}, 3, back);
  // For a 64 point icon the back runs from 14 to 56 and the front from 20 to 56. They share the
  // bottom edge, and the 6 points between their tops leave a strip of the darker back visible.
  fillRounded(cr, {icon.x + 4, icon.y + 14, icon.width - 8, icon.height - 22}, 4, back);
  fillRounded(cr, {icon.x + 4, icon.y + 20, icon.width - 8, icon.height - 28}, 4, front);
}

void diskIcon(cairo_t* cr, Rect icon) {
  const Rect body{icon.x + 6, icon.y + 18, icon.width - 12, icon.height - 30};
  fillRounded(cr, body, 5, {0.78, 0.79, 0.81, 1});
  strokeRounded(cr, body, 5, {0, 0, 0, 0.25}, 1);
  // The small light sits in the lower right corner of the body and is placed from its far edges,
  // so it stays there if the body's size changes.
  fillRounded(cr, {body.x + body.width - 14, body.y + body.height - 10, 6, 4}, 2,
              {0.2, 0.8, 0.3, 1});
}

void documentIcon(cairo_t* cr, Rect icon) {
  const Rect page{icon.x + 14, icon.y + 6, icon.width - 28, icon.height - 12};
  fillRounded(cr, page, 2, kWhite);
  strokeRounded(cr, page, 2, {0, 0, 0, 0.2}, 1);
  // In a 64 point icon the page is 52 high and the lines start at 10, 17, 24, 31 and 38, so the
  // last one ends at 40, inside the page.
  for (int line = 0; line < 5; ++line) {
    fillRounded(cr, {page.x + 6, page.y + 10 + line * 7, page.width - 12, 2}, 1, {0, 0, 0, 0.25});
  }
}

}  // namespace

void drawDesktopPicture(cairo_t* cr, Rect box, const std::string& path,
                        const Value::Dictionary& options, const ScreenPresentation& presentation) {
  CGColorRef fill{0, 0, 0, 1};
  if (auto found = options.find("NSWorkspaceDesktopImageFillColorKey"); found != options.end()) {
    // A value that gives no colour leaves the black set above, the same as a missing key.
    if (auto color = NSColor::colorWithArchivedValue(found->second)) fill = color->CGColor();
  }
  cairo_save(cr);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  // The clip limits cairo_paint to this box, and it also cuts a picture that pictureRect makes
  // larger than the box.
  cairo_clip(cr);
  render::setColor(cr, fill);
  cairo_paint(cr);
  // The fill colour is already painted, so a null picture simply leaves the plain colour.
  if (cairo_surface_t* picture = presentation.pictureFile(path)) {
    const auto scaling = integerOption(options, "NSWorkspaceDesktopImageScalingKey")
                             .value_or(kScaleProportionallyUpOrDown);
    bool clipping = true;
    if (auto found = options.find("NSWorkspaceDesktopImageAllowClippingKey");
        found != options.end()) {
      // A value that is no Boolean counts as true, like a missing key.
      clipping = found->second.asBool().value_or(true);
    }
    // The picture's pixels count as points: a desktop shows a picture at its own size when
    // it is not scaled.
    render::paintImage(
        cr, picture,
        pictureRect(cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture),
                    box, scaling, clipping));
  }
  cairo_restore(cr);
}

void drawDesktopIcons(cairo_t* cr, Rect box) {
  struct Icon {
    const char* name;
    void (*draw)(cairo_t*, Rect);
  };
  const Icon icons[] = {
      {"Macintosh HD", diskIcon}, {"Projects", folderIcon}, {"Talk notes.txt", documentIcon}};
  constexpr double kCell = 96;
  double y = box.y + 36;
  for (const Icon& icon : icons) {
    // Cells are placed from the right edge with a margin of 16: in a box 1000 wide starting at 0,
    // the cell begins at 888. The 64 point icon is centred in the 96 point cell by the 16 added
    // below.
    const Rect cell{box.x + box.width - kCell - 16, y, kCell, kCell};
    icon.draw(cr, {cell.x + 16, cell.y, 64, 64});
    // White names with a dark halo, readable on every picture.
    const Rect label{cell.x, cell.y + 66, cell.width, 16};
    // The dark copy goes first, half a point right and one point down, so that the white name
    // drawn after it covers all but its edge.
    render::drawText(cr, icon.name, {label.x + 0.5, label.y + 1, label.width, label.height},
                     {.size = 12, .color = {0, 0, 0, 0.6}, .alignment = TextAlignment::Center});
    render::drawText(cr, icon.name, label,
                     {.size = 12, .color = kWhite, .alignment = TextAlignment::Center});
    y += kCell + 8;
  }
}

void drawWindowBackground(cairo_t* cr, Rect box) {
  cairo_save(cr);
  render::setColor(cr, kWindowBackground);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawTitledWindowFrame(cairo_t* cr, Rect content, const std::string& title) {
  // The bar is added above the content rectangle, so the caller has to leave room there: content
  // starting at y 100 has its bar from 72 to 100.
  const Rect bar{content.x, content.y - kTitleBarHeight, content.width, kTitleBarHeight};
  const Rect whole{bar.x, bar.y, bar.width, bar.height + content.height};
  cairo_save(cr);
  // The shadow must come before the clip below, which would cut off everything outside the
  // window's outline.
  panelShadow(cr, whole, 10, 16);
  // This inner save holds just the rounded clip, under which the square-cornered background and
  // bar take the window's rounded corners. The matching restore ends the clip before the buttons
  // and title are drawn.
  cairo_save(cr);
  roundedRectPath(cr, whole, 10);
  cairo_clip(cr);
  render::setColor(cr, kWindowBackground);
  cairo_paint(cr);
  render::setColor(cr, kTitleBar);
  cairo_rectangle(cr, bar.x, bar.y, bar.width, bar.height);
  cairo_fill(cr);
  render::setColor(cr, kSeparator);
  cairo_rectangle(cr, bar.x, bar.y + bar.height - 1, bar.width, 1);
  cairo_fill(cr);
  cairo_restore(cr);
  const CGColorRef lights[] = {{1, 0.37, 0.34, 1}, {1, 0.74, 0.18, 1}, {0.16, 0.78, 0.25, 1}};
  for (int light = 0; light < 3; ++light) {
    // The centres lie 20, 40 and 60 points from the left. Each cairo_fill empties the path, so the
    // next arc starts afresh and is not joined to the one before.
    cairo_arc(cr, bar.x + 20 + light * 20, bar.y + bar.height / 2, 6, 0, 2 * M_PI);
    render::setColor(cr, lights[light]);
    cairo_fill(cr);
  }
  // The last button ends 66 points in, so an inset of 80 clears it. The same inset on the right
  // keeps the title centred in the whole bar.
  render::drawText(cr, title, bar.insetBy(80, 0),
                   {.color = kLabel, .bold = true, .alignment = TextAlignment::Center});
  cairo_restore(cr);
}

void drawOtherApplicationWindow(cairo_t* cr, Rect box, const std::string& title) {
  // Here the box includes the title bar, unlike the content that drawTitledWindowFrame takes. A
  // box lower than the bar gives content of height 0, not a negative one.
  const Rect content{box.x, box.y + kTitleBarHeight, box.width,
                     std::max(0.0, box.height - kTitleBarHeight)};
  drawTitledWindowFrame(cr, content, title);
  cairo_save(cr);
  render::setColor(cr, kWhite);
  cairo_rectangle(cr, content.x, content.y, content.width, content.height);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawMenuBar(cairo_t* cr, Rect bar, const std::string& applicationName) {
  cairo_save(cr);
  render::setColor(cr, {1, 1, 1, 0.72});
  cairo_rectangle(cr, bar.x, bar.y, bar.width, bar.height);
  cairo_fill(cr);
  double x = bar.x + 20;
  const TextStyle bold{.color = kLabel, .bold = true};
  render::drawText(cr, applicationName, {x, bar.y, bar.width, bar.height}, bold);
  // Each title starts 20 points after the measured end of the one before. The measuring style must
  // match the drawing style, because bold text has its own width.
  x += render::textWidth(cr, applicationName, bold) + 20;
  const TextStyle plain{.color = kLabel};
  for (const char* title : {"File", "Edit", "View", "Window", "Help"}) {
    render::drawText(cr, title, {x, bar.y, bar.width, bar.height}, plain);
    x += render::textWidth(cr, title, plain) + 20;
  }
  // Control Center's two switches, then the clock.
  const double right = bar.x + bar.width;
  const double mid = bar.y + bar.height / 2;
  for (int row = 0; row < 2; ++row) {
    // The two rows start 6 above and 1 below the middle and are 5 high, so together they span 6
    // points either side of it. They end 90 points from the right edge, leaving 10 before the
    // clock's box.
    const Rect pill{right - 104, mid - 6 + row * 7, 14, 5};
    strokeRounded(cr, pill, 2.5, kLabel, 1.2);
  }
  render::drawText(cr, "Mon 9:41", {right - 80, bar.y, 66, bar.height},
                   {.color = kLabel, .alignment = TextAlignment::Right});
  cairo_restore(cr);
}

void drawPopoverPanel(cairo_t* cr, Rect content, double arrowX, bool arrowUp) {
  constexpr double kArrowHalfWidth = 10;
  constexpr double kArrowLength = 8;
  // With y growing downward, an arrow that points up stands on the content's top edge and its tip
  // has the smaller y: content starting at 30 puts the tip at 22.
  const double edge = arrowUp ? content.y : content.y + content.height;
  const double tip = arrowUp ? edge - kArrowLength : edge + kArrowLength;
  cairo_save(cr);
  panelShadow(cr, content, 10, 12);
  // The panel and the arrow go into one path and are filled together, so no seam shows between
  // them. The move_to below starts a separate outline for the triangle.
  roundedRectPath(cr, content, 10);
  cairo_move_to(cr, arrowX - kArrowHalfWidth, edge);
  cairo_line_to(cr, arrowX, tip);
  cairo_line_to(cr, arrowX + kArrowHalfWidth, edge);
  cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  render::setColor(cr, kPanelBackground);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The origin is 0, 0 because only the size is worked out; the caller places the menu. The height
// repeats drawMenu's layout, 5 points above and below the rows of 22, so three items give 76.
// Change both functions together.
Rect menuSize(cairo_t* cr, const std::vector<std::string>& items) {
  double width = 180;
  // Of the 48 extra points, drawMenu uses 20 left of the text. A menu without long items, or
  // without any, is 180 wide.
  for (const auto& item : items) width = std::max(width, render::textWidth(cr, item, {}) + 48);
  return {0, 0, width, 10 + 22.0 * static_cast<double>(items.size())};
}

void drawMenu(cairo_t* cr, Rect box, const std::vector<std::string>& items) {
  cairo_save(cr);
  panelShadow(cr, box, 6, 10);
  fillRounded(cr, box, 6, kPanelBackground);
  strokeRounded(cr, box, 6, kSeparator, 0.5);
  double y = box.y + 5;
  for (const auto& item : items) {
    render::drawText(cr, item, {box.x + 20, y, box.width - 30, 22}, {.color = kLabel});
    y += 22;
  }
  cairo_restore(cr);
}

void drawAlertPanel(cairo_t* cr, Rect box, const std::string& message,
                    const std::vector<std::string>& buttons) {
  cairo_save(cr);
  panelShadow(cr, box, 12, 20);
  fillRounded(cr, box, 12, kWindowBackground);
  strokeRounded(cr, box, 12, kSeparator, 0.5);
  // The buttons are stacked up from the bottom margin, 28 points each. A box 200 high with two
  // buttons puts the first at 128, and the message gets the space from 16 to 120, which leaves 8
  // between them.
  const double buttonsTop = box.y + box.height - 16 - 28 * static_cast<double>(buttons.size());
  render::drawText(
      cr, message, {box.x + 16, box.y + 16, box.width - 32, buttonsTop - box.y - 24},
      {.color = kLabel, .bold = true, .alignment = TextAlignment::Center, .wrap = true});
  double y = buttonsTop;
  for (std::size_t index = 0; index < buttons.size(); ++index) {
    button(cr, {box.x + 16, y, box.width - 32, 24}, buttons[index], index == 0);
    y += 28;
  }
  cairo_restore(cr);
}

void drawOpenPanel(cairo_t* cr, Rect box, const std::string& message, const std::string& prompt,
                   const std::string& folder, const std::vector<std::string>& entries) {
  constexpr double kToolbar = 52;
  constexpr double kSidebar = 160;
  constexpr double kBottomBar = 52;
  cairo_save(cr);
  panelShadow(cr, box, 12, 24);
  // The clip rounds the corners of the background and the list; it is dropped before the texts and
  // buttons are drawn.
  cairo_save(cr);
  roundedRectPath(cr, box, 12);
  cairo_clip(cr);
  render::setColor(cr, kWindowBackground);
  cairo_paint(cr);
  const Rect list{box.x + kSidebar, box.y + kToolbar, box.width - kSidebar,
                  box.height - kToolbar - kBottomBar};
  render::setColor(cr, kWhite);
  cairo_rectangle(cr, list.x, list.y, list.width, list.height);
  cairo_fill(cr);
  cairo_restore(cr);
  render::drawText(cr, message, {box.x, box.y, box.width, kToolbar},
                   {.color = kLabel, .alignment = TextAlignment::Center});
  double y = box.y + kToolbar + 8;
  render::drawText(cr, "Favourites", {box.x + 16, y, kSidebar - 24, 20},
                   {.size = 11, .color = kSecondaryLabel, .bold = true});
  for (const char* place : {"Desktop", "Documents", "Downloads", "Pictures"}) {
    // Moving down before drawing leaves the first row to the heading.
    y += 24;
    render::drawText(cr, place, {box.x + 24, y, kSidebar - 32, 20}, {.color = kLabel});
  }
  // The folder's name over its entries, as many as the list has room for.
  constexpr double kRow = 22;
  render::drawText(cr, folder, {list.x + 12, list.y + 4, list.width - 24, kRow},
                   {.size = 11, .color = kSecondaryLabel, .bold = true});
  double rowY = list.y + 4 + kRow;
  for (const std::string& entry : entries) {
    // Only whole rows are drawn. A box 300 high has a list of 196; after the 26 points for the
    // folder's name, seven rows of 22 fit and the remaining entries are left out.
    if (rowY + kRow > list.y + list.height) break;
    // The empty check must come first, since back() on an empty string is undefined. The slash
    // only marks a folder and is taken off the name shown.
    const bool isFolder = !entry.empty() && entry.back() == '/';
    if (isFolder) {
      fillRounded(cr, {list.x + 12, rowY + 6, 16, 11}, 2, {0.36, 0.66, 0.93, 1});
    } else {
      fillRounded(cr, {list.x + 15, rowY + 4, 10, 14}, 1, {0.85, 0.85, 0.87, 1});
    }
    render::drawText(cr, isFolder ? entry.substr(0, entry.size() - 1) : entry,
                     {list.x + 36, rowY, list.width - 48, kRow}, {.color = kLabel});
    rowY += kRow;
  }
  // Buttons 24 high, placed 14 down, are centred in the 52 point bottom bar.
  const double buttonsY = box.y + box.height - kBottomBar + 14;
  const double right = box.x + box.width - 16;
  button(cr, {right - 90, buttonsY, 90, 24}, prompt, true);
  // Cancel ends 100 points left of the margin, which leaves a gap of 10 before the prompt button.
  button(cr, {right - 190, buttonsY, 90, 24}, "Cancel", false);
  // The outline comes last so that the background and list do not paint over it.
  strokeRounded(cr, box, 12, kSeparator, 0.5);
  cairo_restore(cr);
}

void drawBanner(cairo_t* cr, Rect box, const std::string& text) {
  cairo_save(cr);
  panelShadow(cr, box, 14, 12);
  fillRounded(cr, box, 14, kPanelBackground);
  const Rect icon{box.x + 12, box.y + (box.height - 36) / 2, 36, 36};
  fillRounded(cr, icon, 8, kAccent);
  // The text starts 58 points in, after the margin, icon and gap. The width less 70 therefore ends
  // it 12 points before the right edge, matching the left margin.
  render::drawText(cr, text, {icon.x + icon.width + 10, box.y, box.width - 70, box.height},
                   {.color = kLabel, .bold = true});
  cairo_restore(cr);
}

}  // namespace sim
