#include "presentation/view_controller.h"

// Placeholder: the desktop icon cover lands with its own change.
void ViewController::doHideDesktopIcon() {}
void ViewController::doShowDesktopIcon() {}
void ViewController::spaceChange() {}
void ViewController::screenChangedWithNotification(const std::shared_ptr<NSNotification>&) {}
std::vector<std::shared_ptr<NSImage>> ViewController::captureDesktopPictures() { return {}; }
