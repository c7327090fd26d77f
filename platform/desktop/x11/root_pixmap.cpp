/*
 * Reads a pixmap id from the root window, checks that the pixmap still exists and reaches far
 * enough right and down for the area, then has captureDrawable copy it. A failed check returns
 * null.
 */
#include "platform/desktop/x11/root_pixmap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/desktop/x11/error_trap.h"
#include "platform/desktop/x11/screenshot.h"

namespace x11 {

cairo_surface_t* captureRootPixmap(Connection& connection, Rect area) {
  ::Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  ::Pixmap pixmap = None;
  if (XGetWindowProperty(connection.display, connection.root,
                         XInternAtom(connection.display, "_XROOTPMAP_ID", False), 0, 1, False,
                         XA_PIXMAP, &actualType, &format, &count, &after, &data) == Success &&
      actualType == XA_PIXMAP && format == 32 && count == 1 && data) {
    pixmap = *reinterpret_cast<unsigned long*>(data);
  }
  // Freed whether or not the checks passed, once the id is copied out.
  if (data) XFree(data);
  if (pixmap == None) return nullptr;
  // The program that set it may have freed it since: then there is no picture.
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  bool there = false;
  {
    // A stale id raises an X error, which Xlib's default handler would answer by ending the
    // program.
    ErrorTrap trap(connection.display);
    there = XGetGeometry(connection.display, pixmap, &root, &x, &y, &width, &height, &border,
                         &depth) != 0;
    there = trap.caughtError() == 0 && there;
  }
  // A 1920 wide pixmap gives null for x 1000 and width 1000.
  if (!there || area.x + area.width > width || area.y + area.height > height) return nullptr;
  return captureDrawable(connection, pixmap, area);
}

}  // namespace x11
