/*
 * Decodes a text field from an archive, giving nullptr when the base view's part fails.
 */
#include "platform/text_field.h"

id NSTextField::initWithCoder(NSCoder& coder) {
  auto field = std::make_shared<NSTextField>();
  if (!field->decodeView(coder)) return nullptr;
  if (auto text = coder.decodeValue("stringValue"); text && text->asString()) {
    field->stringValue_ = *text->asString();
  }
  return field;
}
