/*
 * Keeps the image assigned to an image view and shares its ownership with the caller; it starts
 * out null, and setting null releases it.
 */
#include "platform/image_view.h"

namespace mac {

struct NSImageView::State {
  std::shared_ptr<NSImage> image;
};

NSImageView::NSImageView() : state_(std::make_unique<State>()) {}

NSImageView::NSImageView(NSRect frame) : NSView(frame), state_(std::make_unique<State>()) {}

NSImageView::~NSImageView() = default;

std::shared_ptr<NSImage> NSImageView::image() const {
  return state_->image;
}

void NSImageView::setImage(const std::shared_ptr<NSImage>& image) {
  state_->image = image;
}

}  // namespace mac
