/*
 * Holds off the X server's idle blanking and undoes that later, with a ScreenSaverHold as the
 * record of what to undo. The order matters: currentScreenSaver reads the settings,
 * holdOffScreenSaver changes them, and releaseScreenSaver writes the recorded ones back.
 * putBackLeftHold does the last step for a record from an earlier process, comparing it with the
 * server's present state first.
 */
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

ScreenSaverHold currentScreenSaver(Connection& connection) {
  Display* display = connection.display;
  ScreenSaverHold hold;
  XGetScreenSaver(display, &hold.timeout, &hold.interval, &hold.preferBlanking,
                  &hold.allowExposures);
  hold.dpmsWasEnabled = dpmsEnabled(display);
  return hold;
}

void holdOffScreenSaver(Connection& connection, ScreenSaverHold& hold) {
  Display* display = connection.display;
  if (hasScreenSaverExtension(display)) {
    XScreenSaverSuspend(display, True);
    hold.suspended = true;
  }
  // The request sets all four values at once, so the three that should stay as they are have to be
  // sent again from the record.
  XSetScreenSaver(display, 0, hold.interval, hold.preferBlanking, hold.allowExposures);
  if (hold.dpmsWasEnabled) DPMSDisable(display);
  // Xlib buffers requests; without the flush the change could wait until something else is sent.
  XFlush(display);
}

void releaseScreenSaver(Connection& connection, const ScreenSaverHold& hold) {
  Display* display = connection.display;
  if (hold.suspended) XScreenSaverSuspend(display, False);
  XSetScreenSaver(display, hold.timeout, hold.interval, hold.preferBlanking, hold.allowExposures);
  if (hold.dpmsWasEnabled) DPMSEnable(display);
  XFlush(display);
}

bool putBackLeftHold(Connection& connection, const ScreenSaverHold& hold) {
  Display* display = connection.display;
  const ScreenSaverHold now = currentScreenSaver(connection);
  bool putBack = false;
  // A recorded timeout of 600 is written back only if the server now has 0 and the other three
  // values still match; if it now has 300, that stays. A recorded 0 leaves nothing to restore.
  if (hold.timeout != 0 && now.timeout == 0 && now.interval == hold.interval &&
      now.preferBlanking == hold.preferBlanking && now.allowExposures == hold.allowExposures) {
    XSetScreenSaver(display, hold.timeout, hold.interval, hold.preferBlanking, hold.allowExposures);
    putBack = true;
  }
  if (hold.dpmsWasEnabled && !now.dpmsWasEnabled) {
    DPMSEnable(display);
    putBack = true;
  }
  XFlush(display);
  return putBack;
}

}  // namespace x11
