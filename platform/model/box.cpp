/*
 * Keeps a border colour beside the usual view properties, black until an archive or the setter
 * gives another.
 */
#include "platform/box.h"

namespace mac {

struct NSBox::State {
  NSColor borderColor = NSColor::blackColor();
};

NSBox::NSBox() : state_(std::make_unique<State>()) {}

NSBox::~NSBox() = default;

// An archive without a border colour leaves the default; one whose value is not a colour fails the
// whole decoding with null.
Id NSBox::initWithCoder(NSCoder& coder) {
  auto box = std::make_shared<NSBox>();
  if (!box->decodeView(coder)) return nullptr;
  if (auto archived = coder.decodeValue("borderColor")) {
    auto color = NSColor::colorWithArchivedValue(*archived);
    if (!color) return nullptr;
    box->state_->borderColor = *color;
  }
  return box;
}

const NSColor& NSBox::borderColor() const {
  return state_->borderColor;
}

void NSBox::setBorderColor(NSColor color) {
  state_->borderColor = std::move(color);
}

}  // namespace mac
