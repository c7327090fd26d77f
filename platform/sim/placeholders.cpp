// Placeholders of services that land with their own changes.
#include "platform/screen.h"

std::vector<std::shared_ptr<NSScreen>> NSScreen::screens() { return {}; }
