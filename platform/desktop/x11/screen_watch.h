#pragma once

namespace desktop {

// From now on, while the host lasts: a monitor plugged in, removed or moved posts the
// application's screen-parameters notification, and a new current workspace of the window
// manager the workspace's active-space notification, as a Mac's do. Once per host.
void watchScreensAndSpaces();

}  // namespace desktop
