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

  NSImage(std::string name, NSSize size);
  // initWithCGImage:size:; the size (0, 0) stands for the image's pixel size.
  NSImage(CGImageRef image, NSSize size);
  ~NSImage() override;

  const std::string& name() const;
  NSSize size() const;
  // The bitmap the image was made from, if any.
  const CGImageRef& cgImage() const;

  // What the host keeps for the image; the shared model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
