/*
 * Models a text field that keeps its string in State and fills it from an archive on top of the
 * common view attributes.
 */
#include "platform/text_field.h"

namespace mac {

struct NSTextField::State {
  std::string stringValue;
};

NSTextField::NSTextField() : state_(std::make_unique<State>()) {}

NSTextField::~NSTextField() = default;

Id NSTextField::initWithCoder(NSCoder& coder) {
  auto field = std::make_shared<NSTextField>();
  if (!field->decodeView(coder)) return nullptr;
  // A missing or non-string value leaves the text empty rather than failing the decode.
  if (auto text = coder.decodeValue("stringValue"); text && text->asString()) {
    field->state_->stringValue = *text->asString();
  }
  return field;
}

const std::string& NSTextField::stringValue() const {
  return state_->stringValue;
}

void NSTextField::setStringValue(std::string text) {
  state_->stringValue = std::move(text);
}

}  // namespace mac
