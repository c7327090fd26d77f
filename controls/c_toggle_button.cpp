#include "controls/c_toggle_button.h"

id CToggleButton::initWithCoder(NSCoder& coder) {
  auto button = std::make_shared<CToggleButton>();
  if (!button->decodeView(coder)) return nullptr;
  return button;
}
