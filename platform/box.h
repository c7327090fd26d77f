#pragma once

#include <memory>

#include "platform/color.h"
#include "platform/view.h"

namespace mac {

// A box that frames the views inside it with a border.
class NSBox : public NSView {
 public:
  NSBox();
  ~NSBox() override;

  static Id initWithCoder(NSCoder& coder);

  const NSColor& borderColor() const;
  void setBorderColor(NSColor color);

  // What the host keeps for the box; the shared model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
