#include "platform/desktop/x11/screen_saver.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/scrnsaver.h>

namespace x11 {

namespace {

bool hasScreenSaverExtension(Display* display) {
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  // Suspension came with version 1.1.
  return XScreenSaverQueryExtension(display, &eventBase, &errorBase) &&
         XScreenSaverQueryVersion(display, &major, &minor) &&
         (major > 1 || (major == 1 && minor >= 1));
}

bool dpmsEnabled(Display* display) {
  int eventBase = 0;
  int errorBase = 0;
  if (!DPMSQueryExtension(display, &eventBase, &errorBase) || !DPMSCapable(display)) return false;
  CARD16 level = 0;
  BOOL enabled = False;
  return DPMSInfo(display, &level, &enabled) && enabled;
}

}  // namespace

std::optional<ScreenSaverHold> holdOffScreenSaver(Connection& connection) {
  Display* display = connection.display;
  ScreenSaverHold hold;
  if (hasScreenSaverExtension(display)) {
    XScreenSaverSuspend(display, True);
    hold.suspended = true;
  }
  if (dpmsEnabled(display)) {
    DPMSDisable(display);
    hold.dpmsWasEnabled = true;
  }
  XFlush(display);
  if (!hold.suspended && !hold.dpmsWasEnabled) return std::nullopt;
  return hold;
}

void releaseScreenSaver(Connection& connection, const ScreenSaverHold& hold) {
  Display* display = connection.display;
  if (hold.suspended) XScreenSaverSuspend(display, False);
  if (hold.dpmsWasEnabled) DPMSEnable(display);
  XFlush(display);
}

}  // namespace x11
