#pragma once

#include <cairo.h>

#include "platform/desktop/x11/geometry.h"

namespace desktop {

// How far the popover's arrow reaches from its content toward what it points at.
inline constexpr double kPopoverArrowLength = 8;

// The popover's window around its content, as the Mac draws a popover: a border with rounded
// corners and, where the popover opens above or below its anchor, an arrow toward the
// anchor's middle.
struct PopoverChrome {
  x11::Rect window;          // X coordinates
  x11::Point contentOrigin;  // in the window
  x11::Rect content;         // in the window
  bool arrow = false;
  bool arrowUp = false;  // the arrow on the top edge, pointing up
  double arrowX = 0;     // the arrow's tip, in the window
};

// The chrome of a popover whose content is at CONTENT (X coordinates), opened at ANCHOR.
PopoverChrome popoverChrome(const x11::Rect& content, const x11::Rect& anchor);

// The path of the popover's outline (rounded content and arrow), for its shape and border.
void popoverOutline(cairo_t* cr, const PopoverChrome& chrome);
// Strokes the border over what the content drew.
void paintPopoverChrome(cairo_t* cr, const PopoverChrome& chrome);

// How far the soft edge of a translucent popover reaches out of its outline.
inline constexpr double kPopoverSoftEdge = 6;
// CHROME in a window larger by the soft edge on every side, for a window with alpha.
PopoverChrome withSoftEdge(PopoverChrome chrome);
// For a window with alpha that a compositor blends: cuts what the content drew to the outline,
// its rounded corners anti-aliased and nothing outside, strokes a fine border along it and lays
// a soft edge under it, fading out over kPopoverSoftEdge.
void paintTranslucentPopoverChrome(cairo_t* cr, const PopoverChrome& chrome);

}  // namespace desktop
