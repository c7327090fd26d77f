#include "platform/coder.h"
#include "preferences/general_vc.h"
#include "preferences/preferences_window_controller.h"

// How often the key-combination alert was asked for; tests read it until the preferences land.
int keyCombinationAlertRequests = 0;

id generalVc::initWithCoder(NSCoder&) { return std::make_shared<generalVc>(); }
id preferencesWindowController::initWithCoder(NSCoder&) {
  return std::make_shared<preferencesWindowController>();
}
void preferencesWindowController::showWindow(const id&) {}
void preferencesWindowController::showKeyCombinationAlert() {
  ++keyCombinationAlertRequests;
}
