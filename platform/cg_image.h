#pragma once

#include <cstddef>
#include <memory>

namespace mac {

// A bitmap image of CoreGraphics (CGImageRef); what its pixels hold is the platform's business.
struct CGImage;
using CGImageRef = std::shared_ptr<const CGImage>;

// The image's size in pixels; 0 for no image.
std::size_t CGImageGetWidth(const CGImageRef& image);
std::size_t CGImageGetHeight(const CGImageRef& image);

}  // namespace mac
