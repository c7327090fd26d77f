/*
 * Paints one monitor's share of the wallpaper with cairo into a new image surface. The background
 * covers the whole surface first and the picture goes over it, so the colour or gradient shows
 * wherever the picture does not reach or is transparent. Each placement comes down to a scale and
 * a top left corner in the monitor's own pixels, except tiling, which repeats the image as a
 * pattern.
 */
#include "platform/desktop/desktop_picture_pixels.h"

#include <algorithm>
#include <cstdio>

namespace desktop {

namespace {

struct Rgb {
  double red = 0, green = 0, blue = 0;
};

// Fewer than three readable pairs give black, even when the first ones were read: "#ff80" gives 0,
// 0, 0, while "#ff0000" gives 1, 0, 0.
Rgb rgbOf(const std::string& colour) {
  unsigned red = 0, green = 0, blue = 0;
  if (std::sscanf(colour.c_str(), "#%2x%2x%2x", &red, &green, &blue) != 3) red = green = blue = 0;
  return {red / 255.0, green / 255.0, blue / 255.0};
}

// The background: one colour, or a gradient from the first colour to the second across the
// monitor.
void paintBackground(cairo_t* cr, const services::ShownWallpaper& shown, PixelRect monitor) {
  Rgb first = rgbOf(shown.colour);
  bool horizontal = shown.shading == "horizontal-gradient";
  if (!horizontal && shown.shading != "vertical-gradient") {
    cairo_set_source_rgb(cr, first.red, first.green, first.blue);
    cairo_paint(cr);
    return;
  }
  Rgb second = rgbOf(shown.secondColour);
  // The line runs along one axis only: on a 1920x1080 monitor it ends at 1920, 0 for a horizontal
  // gradient and at 0, 1080 for a vertical one.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, horizontal ? monitor.width : 0,
                                                          horizontal ? 0 : monitor.height);
  cairo_pattern_add_color_stop_rgb(gradient, 0, first.red, first.green, first.blue);
  cairo_pattern_add_color_stop_rgb(gradient, 1, second.red, second.green, second.blue);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  // The context keeps its own reference to the pattern, so this gives up only ours.
  cairo_pattern_destroy(gradient);
}

// Draws the picture scaled by SX, SY with its top left at X, Y (monitor pixels). Its edge
// pixels reach to its edges, not fading into what is around them.
void paintPicture(cairo_t* cr, cairo_surface_t* picture, double x, double y, double sx, double sy) {
  cairo_save(cr);
  // Moving comes before scaling, so X and Y stay in monitor pixels while the rectangle below is in
  // the picture's own.
  cairo_translate(cr, x, y);
  cairo_scale(cr, sx, sy);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(picture),
                  cairo_image_surface_get_height(picture));
  cairo_fill(cr);
  cairo_restore(cr);
}

// The picture fitted into AREA (monitor pixels), keeping its proportions: covering all of it
// (COVER) or all of it showing.
void paintFitted(cairo_t* cr, cairo_surface_t* picture, PixelRect area, bool cover) {
  double width = cairo_image_surface_get_width(picture);
  double height = cairo_image_surface_get_height(picture);
  double sx = area.width / width;
  double sy = area.height / height;
  // A 1000x500 picture on 1920x1080 has sx 1.92 and sy 2.16. Covering takes 2.16: 2160 wide,
  // starting at x -120. Showing all takes 1.92: 960 high, starting at y 60.
  double scale = cover ? std::max(sx, sy) : std::min(sx, sy);
  paintPicture(cr, picture, area.x + (area.width - width * scale) / 2,
               area.y + (area.height - height * scale) / 2, scale, scale);
}

}  // namespace

render::Surface desktopPicturePixels(const services::ShownWallpaper& shown, PixelRect monitor,
                                     PixelRect desktop) {
  const std::string& options = shown.placement;
  render::Surface pixels = render::makeImageSurface(monitor.width, monitor.height);
  if (!pixels) return nullptr;
  cairo_t* cr = cairo_create(pixels.get());
  paintBackground(cr, shown, monitor);
  render::Surface image = options == "none" ? nullptr : render::loadImageFile(shown.picture);
  if (image) {
    cairo_surface_t* source = image.get();
    double width = cairo_image_surface_get_width(source);
    double height = cairo_image_surface_get_height(source);
    if (options == "wallpaper") {
      cairo_set_source_surface(cr, source, 0, 0);
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
      cairo_paint(cr);
    } else if (options == "centered") {
      paintPicture(cr, source, (monitor.width - width) / 2, (monitor.height - height) / 2, 1, 1);
    } else if (options == "scaled") {
      paintFitted(cr, source, {0, 0, monitor.width, monitor.height}, false);
    } else if (options == "stretched") {
      paintPicture(cr, source, 0, 0, monitor.width / width, monitor.height / height);
    } else if (options == "spanned") {
      // The area is moved into the monitor's coordinates: for a monitor at x 1920 of a desktop
      // starting at 0 it begins at -1920, and the surface's edges cut out the rest.
      paintFitted(cr, source,
                  {desktop.x - monitor.x, desktop.y - monitor.y, desktop.width, desktop.height},
                  true);
    } else {  // "zoom", the desktop's default
      paintFitted(cr, source, {0, 0, monitor.width, monitor.height}, true);
    }
  }
  cairo_destroy(cr);
  return pixels;
}

}  // namespace desktop
