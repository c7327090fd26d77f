#include "platform/sim/platform_classes.h"

#include "platform/text_field.h"
#include "platform/view.h"

namespace sim {

std::vector<std::pair<std::string, ArchiveConstructor>> platformArchivedClasses() {
  return {
      {"NSView", NSView::initWithCoder},
      {"NSTextField", NSTextField::initWithCoder},
  };
}

}  // namespace sim
