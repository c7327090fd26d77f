#pragma once

#include <memory>

#include "platform/image.h"
#include "platform/view.h"

namespace mac {

// A view that shows an image, scaled the platform's default way.
class NSImageView : public NSView {
 public:
  NSImageView();
  explicit NSImageView(NSRect frame);  // initWithFrame:
  ~NSImageView() override;

  std::shared_ptr<NSImage> image() const;
  void setImage(const std::shared_ptr<NSImage>& image);

  // What the host keeps for the image view; the shared model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
