/*
 * Draws a capture's pixels on first request, then keeps them.
 */
#include "platform/sim/cg_image.h"

using namespace mac;

cairo_surface_t* CGImage::Host::pixels() const {
  if (!drawn_ && paint_) drawn_ = std::exchange(paint_, nullptr)();
  return drawn_.get();
}
