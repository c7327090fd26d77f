#pragma once

#include <memory>
#include <string>

#include "platform/cg_image.h"
#include "platform/geometry.h"
#include "platform/ns_object.h"

namespace mac {

class NSImage : public NSObject {
 public:
  // The named image of the main bundle's resources, or nullptr.
  static std::shared_ptr<NSImage> imageNamed(const std::string& name);

  NSImage(std::string name, NSSize size) : name_(std::move(name)), size_(size) {}
  // initWithCGImage:size:; the size (0, 0) stands for the image's pixel size.
  NSImage(CGImageRef image, NSSize size)
      : size_(size == NSSize{} ? NSSize{static_cast<double>(CGImageGetWidth(image)),
                                        static_cast<double>(CGImageGetHeight(image))}
                               : size),
        cgImage_(std::move(image)) {}

  const std::string& name() const { return name_; }
  NSSize size() const { return size_; }
  // The bitmap the image was made from, if any.
  const CGImageRef& cgImage() const { return cgImage_; }

 private:
  std::string name_;
  NSSize size_;
  CGImageRef cgImage_;
};

}  // namespace mac
