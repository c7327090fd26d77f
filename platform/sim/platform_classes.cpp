/*
 * Pairs class names with the initWithCoder function of the class so named, for building archived
 * objects by name. The list is made anew at each call.
 */
#include "platform/sim/platform_classes.h"

#include "platform/box.h"
#include "platform/button.h"
#include "platform/text_field.h"
#include "platform/view.h"
#include "platform/window.h"

using namespace mac;

namespace sim {

std::vector<std::pair<std::string, ArchiveConstructor>> platformArchivedClasses() {
  return {
      {"NSView", NSView::initWithCoder},     {"NSTextField", NSTextField::initWithCoder},
      {"NSBox", NSBox::initWithCoder},       {"NSButton", NSButton::initWithCoder},
      {"NSWindow", NSWindow::initWithCoder},
  };
}

}  // namespace sim
