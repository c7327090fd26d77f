#include "platform/sim/platform_classes.h"

#include "platform/view.h"

namespace sim {

std::vector<std::pair<std::string, ArchiveConstructor>> platformArchivedClasses() {
  return {
      {"NSView", NSView::initWithCoder},
  };
}

}  // namespace sim
