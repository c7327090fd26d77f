#include "presentation/view_controller.h"

// Placeholder: application hiding lands with its own change.
void ViewController::hideAllApps() {}
void ViewController::showAllHiddenApps() {}
