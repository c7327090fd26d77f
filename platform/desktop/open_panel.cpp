#include "platform/open_panel.h"

#include "platform/desktop/choice_window.h"
#include "platform/model/main_thread_check.h"

using namespace mac;

// The desktop's file panel is a dialog with the panel's message and its two buttons; choosing
// a file by path is left to the console, so Open without a path is a cancel.
NSModalResponse NSOpenPanel::runModal() {
  model::checkMainThread("-[NSOpenPanel runModal]");
  desktop::runChoiceWindow(desktop::ChoiceLayout::Alert, message(), {prompt(), "Cancel"}, {});
  URL_.reset();
  return NSModalResponseCancel;
}
