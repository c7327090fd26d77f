#include "platform/text_field.h"

namespace mac {

Id NSTextField::initWithCoder(NSCoder& coder) {
  auto field = std::make_shared<NSTextField>();
  if (!field->decodeView(coder)) return nullptr;
  if (auto text = coder.decodeValue("stringValue"); text && text->asString()) {
    field->stringValue_ = *text->asString();
  }
  return field;
}

}  // namespace mac
