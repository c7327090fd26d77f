#include "presentation/view_controller.h"

// Placeholder: the wallpaper swap lands with its own change.
void ViewController::applySelectedWallpaper() {}
void ViewController::restoreOldWallpapers() {}
