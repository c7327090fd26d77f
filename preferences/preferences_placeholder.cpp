#include "platform/coder.h"
#include "preferences/general_vc.h"
#include "preferences/preferences_window_controller.h"

id generalVc::initWithCoder(NSCoder&) { return std::make_shared<generalVc>(); }
id preferencesWindowController::initWithCoder(NSCoder&) {
  return std::make_shared<preferencesWindowController>();
}
void preferencesWindowController::showWindow(const id&) {}
void preferencesWindowController::showKeyCombinationAlert() {}
