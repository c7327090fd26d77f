#pragma once

#include <cairo.h>

#include <string>

#include "platform/color.h"
#include "render/geometry.h"

namespace render {

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
  // In the context's user units (points when the context is scaled to the screen).
  double size = 13;
  mac::CGColorRef color{0, 0, 0, 0.85};
  bool bold = false;
  TextAlignment alignment = TextAlignment::Left;
  // Break into lines at the box's width instead of ending the one line with an ellipsis.
  bool wrap = false;
};

// The family the system font is drawn with (a font Debian ships); fontconfig falls back to
// another sans-serif font when it is missing.
inline constexpr const char* kSystemFontFamily = "Inter";

// Text in the system font, centred vertically in the box: one line ended with an ellipsis
// where it does not fit its width, or lines broken at its width.
void drawText(cairo_t* cr, const std::string& text, Rect box, const TextStyle& style);
// The width the line takes in the context's user units.
double textWidth(cairo_t* cr, const std::string& text, const TextStyle& style);

}  // namespace render
