/*
 * Draws and measures text with pango. drawText and textWidth both get their layout from layoutFor,
 * so the font and hinting agree between measuring and drawing. The layout starts as one paragraph
 * without a width limit; drawText then adds the width, wrapping or an ellipsis, and the alignment.
 */
#include "render/text.h"

#include <pango/pangocairo.h>

#include <memory>

namespace render {
namespace {

using Layout = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

// Laid out at the context's user units, without hinting, so that text takes the same room at
// every scale.
Layout layoutFor(cairo_t* cr, const std::string& text, const TextStyle& style) {
  Layout layout(pango_cairo_create_layout(cr), &g_object_unref);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options);
  cairo_font_options_destroy(options);
  // A layout keeps results worked out from its context, so it must be told that the font options
  // changed.
  pango_layout_context_changed(layout.get());

  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kSystemFontFamily);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_SEMIBOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size counts in the context's units; a plain one would be in points and vary with
  // the resolution.
  pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  // Line breaks in the text do not start new lines, until drawText lifts this for wrapped text.
  pango_layout_set_single_paragraph_mode(layout.get(), true);
  pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
  return layout;
}

PangoAlignment pangoAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Center:
      return PANGO_ALIGN_CENTER;
    case TextAlignment::Right:
      return PANGO_ALIGN_RIGHT;
    case TextAlignment::Left:
      break;
  }
  return PANGO_ALIGN_LEFT;
}

}  // namespace

void drawText(cairo_t* cr, const std::string& text, Rect box, const TextStyle& style) {
  // Pango takes a negative width as no limit, so a box without room must stop here.
  if (text.empty() || box.width <= 0) return;
  Layout layout = layoutFor(cr, text, style);
  pango_layout_set_width(layout.get(), static_cast<int>(box.width * PANGO_SCALE));
  if (style.wrap) {
    pango_layout_set_single_paragraph_mode(layout.get(), false);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  } else {
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
  }
  pango_layout_set_alignment(layout.get(), pangoAlignment(style.alignment));
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  const double height = static_cast<double>(logical.height) / PANGO_SCALE;

  cairo_save(cr);
  cairo_set_source_rgba(cr, style.color.red, style.color.green, style.color.blue,
                        style.color.alpha);
  // The text is centred by its logical height: 16 high in a box of 22 starts 3 down. Taller text
  // sticks out equally above and below, as nothing clips it here.
  cairo_move_to(cr, box.x, box.y + (box.height - height) / 2);
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
}

// Measures the text unwrapped and uncut, whatever the style's wrap says.
double textWidth(cairo_t* cr, const std::string& text, const TextStyle& style) {
  Layout layout = layoutFor(cr, text, style);
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

}  // namespace render
