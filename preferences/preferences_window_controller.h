#pragma once

#include "platform/ns_object.h"
#include "platform/responder.h"

// The preferences window's controller. (Placeholder: lands with the preferences.)
class preferencesWindowController : public NSResponder {
 public:
  static id initWithCoder(NSCoder& coder);
  void showWindow(const id& sender);
  void showKeyCombinationAlert();
};
