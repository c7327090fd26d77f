/*
 * Composes a monitor-sized image by painting the background colour and then the picture over it.
 * Apart from tiling, each placement comes down to a scale and an offset for paintPicture, given
 * directly or worked out by paintFitted. Positions count from the monitor's top left and may be
 * negative: cairo clips what falls outside the surface, which is how cropping happens.
 */
#include "platform/desktop/desktop_picture_pixels.h"

#include <algorithm>
#include <cstdio>

namespace desktop {

namespace {

void paintColour(cairo_t* cr, const std::string& colour) {
  unsigned red = 0, green = 0, blue = 0;
  // All three parts must be read. A text such as "#12zz" fills only red, so the colour is reset to
  // black rather than left half parsed.
  if (std::sscanf(colour.c_str(), "#%2x%2x%2x", &red, &green, &blue) != 3) red = green = blue = 0;
  cairo_set_source_rgb(cr, red / 255.0, green / 255.0, blue / 255.0);
  cairo_paint(cr);
}

// Draws the picture scaled by SX, SY with its top left at X, Y (monitor pixels). Its edge
// pixels reach to its edges, not fading into what is around them.
void paintPicture(cairo_t* cr, cairo_surface_t* picture, double x, double y, double sx, double sy) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, sx, sy);
  // Set after the translation and scaling, so the pattern and the rectangle below both count in
  // the picture's own pixels.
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
  // For a 1000x500 picture on 1920x1080 the ratios are 1.92 and 2.16. Covering takes 2.16, giving
  // 2160x1080 at x = -120; showing all takes 1.92, giving 1920x960 at y = 60.
  double scale = cover ? std::max(sx, sy) : std::min(sx, sy);
  paintPicture(cr, picture, area.x + (area.width - width * scale) / 2,
               area.y + (area.height - height * scale) / 2, scale, scale);
}

}  // namespace

render::Surface desktopPicturePixels(const std::string& picture, const std::string& options,
                                     const std::string& colour, PixelRect monitor,
                                     PixelRect desktop) {
  render::Surface pixels = render::makeImageSurface(monitor.width, monitor.height);
  if (!pixels) return nullptr;
  cairo_t* cr = cairo_create(pixels.get());
  paintColour(cr, colour);
  render::Surface image = options == "none" ? nullptr : render::loadImageFile(picture);
  if (image) {
    cairo_surface_t* source = image.get();
    double width = cairo_image_surface_get_width(source);
    double height = cairo_image_surface_get_height(source);
    if (options == "wallpaper") {
      cairo_set_source_surface(cr, source, 0, 0);
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
      cairo_paint(cr);
    } else if (options == "centered") {
      // A picture larger than the monitor gets a negative offset, so its middle is what shows.
      paintPicture(cr, source, (monitor.width - width) / 2, (monitor.height - height) / 2, 1, 1);
    } else if (options == "scaled") {
      paintFitted(cr, source, {0, 0, monitor.width, monitor.height}, false);
    } else if (options == "stretched") {
      paintPicture(cr, source, 0, 0, monitor.width / width, monitor.height / height);
    } else if (options == "spanned") {
      // The whole desktop is expressed relative to this monitor. With two 1920 wide monitors side
      // by side, the right one gets an area starting at -1920 and 3840 wide, and so shows the
      // right half.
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
