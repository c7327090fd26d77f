#pragma once

#include <memory>

#include "platform/image.h"
#include "platform/view.h"

namespace mac {

// A view that shows an image, scaled the platform's default way.
class NSImageView : public NSView {
 public:
  using NSView::NSView;  // initWithFrame:

  std::shared_ptr<NSImage> image() const { return image_; }
  void setImage(const std::shared_ptr<NSImage>& image) { image_ = image; }

 private:
  std::shared_ptr<NSImage> image_;
};

}  // namespace mac
