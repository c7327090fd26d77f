#include "platform/sim/cg_image.h"

std::size_t CGImageGetWidth(const CGImageRef& image) {
  return image ? image->width : 0;
}
std::size_t CGImageGetHeight(const CGImageRef& image) {
  return image ? image->height : 0;
}
