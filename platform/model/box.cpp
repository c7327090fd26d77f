#include "platform/box.h"

namespace mac {

Id NSBox::initWithCoder(NSCoder& coder) {
  auto box = std::make_shared<NSBox>();
  if (!box->decodeView(coder)) return nullptr;
  if (auto archived = coder.decodeValue("borderColor")) {
    auto color = NSColor::colorWithArchivedValue(*archived);
    if (!color) return nullptr;
    box->borderColor_ = *color;
  }
  return box;
}

}  // namespace mac
