/*
 * Gives a bitmap's size, 0 for a null image, and draws its pixels on demand.
 */
#include "platform/sim/cg_image.h"

using namespace mac;

std::size_t mac::CGImageGetWidth(const CGImageRef& image) {
  return image ? image->width : 0;
}
std::size_t mac::CGImageGetHeight(const CGImageRef& image) {
  return image ? image->height : 0;
}

cairo_surface_t* CGImage::pixels() const {
  // The exchange empties paint_, so the painter runs once and its captured copy is released.
  if (!drawn_ && paint_) drawn_ = std::exchange(paint_, nullptr)();
  return drawn_.get();
}
