#pragma once

#include "platform/view_controller.h"

// The general pane of the preferences window. (Placeholder: lands with the preferences.)
class generalVc : public NSViewController {
 public:
  static id initWithCoder(NSCoder& coder);
};
