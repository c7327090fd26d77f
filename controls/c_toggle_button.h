#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/view.h"

// The popover's animated on/off switch. (Placeholder: the control lands with its own change.)
class CToggleButton : public NSView {
 public:
  static id initWithCoder(NSCoder& coder);

  bool isOn() const { return isOn_; }
  void setIsOn(bool isOn) { isOn_ = isOn; }

  std::int64_t statetag = 0;
  std::optional<std::function<void(bool)>> callback;

 private:
  bool isOn_ = false;
};
