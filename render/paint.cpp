/*
 * Sets colours, paints images stretched over a rectangle and works out where an image fits in a
 * box.
 */
#include "render/paint.h"

#include <algorithm>

using namespace mac;

namespace render {

void setColor(cairo_t* cr, const CGColorRef& color) {
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

void paintImage(cairo_t* cr, cairo_surface_t* image, Rect rect) {
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  if (width <= 0 || height <= 0 || rect.width <= 0 || rect.height <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
  // The padded pattern has no end, so without the clip the paint would spread past the rectangle.
  cairo_clip(cr);
  cairo_translate(cr, rect.x, rect.y);
  // One unit becomes one image pixel: 200 pixels across a width of 100 scale by 0.5.
  cairo_scale(cr, rect.width / width, rect.height / height);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  // Pad, so that the edges do not fade into transparency when a small image is blown up.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

Rect fitProportionallyDown(double width, double height, Rect box) {
  if (width <= 0 || height <= 0) return {box.x, box.y, 0, 0};
  // The 1.0 keeps small images from growing. An image of 200 by 100 in a box of 50 by 50 gets
  // 0.25, so it becomes 50 by 25, placed 12.5 down.
  const double factor = std::min({1.0, box.width / width, box.height / height});
  const double w = width * factor;
  const double h = height * factor;
  return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

}  // namespace render
