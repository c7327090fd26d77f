#include "platform/desktop/x11/screen_saver.h"

#include <X11/Xlib.h>
#include <X11/Xmd.h>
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

ScreenSaverHold holdOffScreenSaver(Connection& connection) {
  Display* display = connection.display;
  ScreenSaverHold hold;
  if (hasScreenSaverExtension(display)) {
    XScreenSaverSuspend(display, True);
    hold.suspended = true;
  }
  XGetScreenSaver(display, &hold.timeout, &hold.interval, &hold.preferBlanking,
                  &hold.allowExposures);
  XSetScreenSaver(display, 0, hold.interval, hold.preferBlanking, hold.allowExposures);
  if (dpmsEnabled(display)) {
    DPMSDisable(display);
    hold.dpmsWasEnabled = true;
  }
  XFlush(display);
  return hold;
}

void releaseScreenSaver(Connection& connection, const ScreenSaverHold& hold) {
  Display* display = connection.display;
  if (hold.suspended) XScreenSaverSuspend(display, False);
  XSetScreenSaver(display, hold.timeout, hold.interval, hold.preferBlanking, hold.allowExposures);
  if (hold.dpmsWasEnabled) DPMSEnable(display);
  XFlush(display);
}

}  // namespace x11
