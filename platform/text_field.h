#pragma once

#include <memory>
#include <string>

#include "platform/view.h"

namespace mac {

// A label or an editable text.
class NSTextField : public NSView {
 public:
  NSTextField();
  ~NSTextField() override;

  static Id initWithCoder(NSCoder& coder);
  const std::string& stringValue() const;
  void setStringValue(std::string text);

  // What the host keeps for the field; the shared model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
