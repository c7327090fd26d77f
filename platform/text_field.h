#pragma once

#include <string>

#include "platform/view.h"

namespace mac {

// A label or an editable text.
class NSTextField : public NSView {
 public:
  static Id initWithCoder(NSCoder& coder);
  const std::string& stringValue() const { return stringValue_; }
  void setStringValue(std::string text) { stringValue_ = std::move(text); }

 private:
  std::string stringValue_;
};

}  // namespace mac
