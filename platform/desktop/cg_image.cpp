/*
 * Gives a bitmap's width and height, or 0 for an empty reference.
 */
#include "platform/desktop/cg_image.h"

using namespace mac;

std::size_t mac::CGImageGetWidth(const CGImageRef& image) {
  return image ? image->width : 0;
}

std::size_t mac::CGImageGetHeight(const CGImageRef& image) {
  return image ? image->height : 0;
}
