/*
 * Reads a bitmap's pixel size, giving 0 for a null image.
 */
#include "platform/model/cg_image.h"

std::size_t mac::CGImageGetWidth(const CGImageRef& image) {
  return image ? image->width : 0;
}

std::size_t mac::CGImageGetHeight(const CGImageRef& image) {
  return image ? image->height : 0;
}
