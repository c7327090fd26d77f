/*
 * Keeps a status icon on the X display, docked in the system tray or, when there is none, in a bar
 * at the top of the first monitor. createStatusItem makes the icon window, listens on the root for
 * trays and picks one of the two homes; later announcements and reparenting events move the icon
 * between them. Input on the icon goes out through the item's callbacks, while window events and
 * new images lead to drawIcon. Listeners hold a plain pointer to the StatusItem, so it must keep
 * its address until its destructor removes them.
 */
#include "platform/desktop/x11/status_item.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>

#include <algorithm>
#include <cstdio>

#include "platform/desktop/x11/display_scale.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/system_tray.h"

namespace x11 {

namespace {

// In points: before the tray says otherwise; also the bar's height.
constexpr int kIconSize = 24;
constexpr int kBarMargin = 8;

int iconPixels(const Connection& connection) {
  return kIconSize * connection.scale;
}
constexpr unsigned long kBarGrey = 0xEDEDED;  // a pixel of the default 24-bit visual

// Draws only while the window is viewable. An image set earlier is not lost: the item keeps it,
// and MapNotify or Expose brings control back here.
void drawIcon(StatusItem& item) {
  ::Display* display = item.connection.display;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, item.icon, &attributes)) return;
  if (attributes.map_state != IsViewable) return;
  XClearWindow(display, item.icon);  // the tray's background shows through what the image leaves
  if (!item.image) return;
  cairo_surface_t* target = cairo_xlib_surface_create(display, item.icon, attributes.visual,
                                                      attributes.width, attributes.height);
  cairo_t* cr = cairo_create(target);
  double imageWidth = cairo_image_surface_get_width(item.image);
  double imageHeight = cairo_image_surface_get_height(item.image);
  if (imageWidth > 0 && imageHeight > 0) {
    // The smaller ratio fits the whole image without distortion. A 48 by 24 image in a 24 by 24
    // icon gets scale 0.5, so it is drawn 24 by 12, moved down by (24 - 12) / 2 = 6.
    double scale = std::min(attributes.width / imageWidth, attributes.height / imageHeight);
    // Moved before scaling, so that the offset counts in window pixels and not in image pixels.
    cairo_translate(cr, (attributes.width - imageWidth * scale) / 2,
                    (attributes.height - imageHeight * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, item.image, 0, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
}

void paintBar(AppWindow& bar) {
  // The icon shows its parent's background around its image: the bar's own is its grey.
  XSetWindowBackground(bar.connection.display, bar.id, kBarGrey);
  cairo_t* cr = cairo_create(bar.image);
  cairo_set_source_rgb(cr, (kBarGrey >> 16 & 0xFF) / 255.0, (kBarGrey >> 8 & 0xFF) / 255.0,
                       (kBarGrey & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  presentWindow(bar);
}

void handleIconEvent(StatusItem& item, const XEvent& event);

// Does nothing when there is no icon, so it can run before the first window is made. The listener
// goes first, so that no event of the dying window reaches handleIconEvent.
void destroyIcon(StatusItem& item) {
  if (!item.icon) return;
  removeListener(item.connection, item.iconListener);
  XDestroyWindow(item.connection.display, item.icon);
  if (item.colormap) XFreeColormap(item.connection.display, item.colormap);
  item.icon = 0;
  item.colormap = 0;
}

// The icon's window, of VISUAL (0: the screen's own). A tray that composites its icons names a
// visual with an alpha channel; an icon of another depth could not even be embedded in it.
void makeIcon(StatusItem& item, VisualID visual) {
  destroyIcon(item);
  Connection& connection = item.connection;
  ::Display* display = connection.display;
  XSetWindowAttributes attributes{};
  attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask |
                          EnterWindowMask | LeaveWindowMask;
  XVisualInfo wanted{};
  wanted.visualid = visual;
  int found = 0;
  XVisualInfo* info = visual ? XGetVisualInfo(display, VisualIDMask, &wanted, &found) : nullptr;
  const unsigned size = unsigned(iconPixels(connection));
  if (info && found > 0) {
    // A window whose visual differs from its parent's needs a colormap of that visual and a border
    // pixel of its own; with the inherited ones the server refuses it with BadMatch.
    item.colormap = XCreateColormap(display, connection.root, info->visual, AllocNone);
    attributes.colormap = item.colormap;
    attributes.background_pixel = 0;  // transparent where the image leaves it
    attributes.border_pixel = 0;
    item.icon = XCreateWindow(display, connection.root, 0, 0, size, size, 0, info->depth,
                              InputOutput, info->visual,
                              CWColormap | CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
  } else {
    // ParentRelative requires the parent to have the same depth as the icon, which is why this is
    // kept to the screen's own visual.
    attributes.background_pixmap = ParentRelative;  // the tray's own background shows through
    item.icon = XCreateWindow(display, connection.root, 0, 0, size, size, 0, CopyFromParent,
                              InputOutput, CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
  }
  if (info) XFree(info);
  // Records the visual asked for even when it was not found and the default was used, so
  // dockInTray does not rebuild the icon each time the same tray is offered.
  item.iconVisual = visual;
  XStoreName(display, item.icon, connection.appName.c_str());
  // A tray sizes an icon from its size hints; it gives one without any a single pixel.
  XSizeHints hints{};
  hints.flags = PMinSize | PBaseSize;
  hints.min_width = hints.base_width = int(size);
  hints.min_height = hints.base_height = int(size);
  XSetWMNormalHints(display, item.icon, &hints);
  StatusItem* target = &item;
  item.iconListener = addListener(
      connection, item.icon, [target](const XEvent& event) { handleIconEvent(*target, event); });
}

void dockInTray(StatusItem& item, WindowId tray) {
  VisualID visual = trayVisual(item.connection, tray);
  if (visual != item.iconVisual) {
    // The new icon is a child of the root and the old one is already gone, so the bar can be
    // dropped without the steps below.
    makeIcon(item, visual);
    item.bar.reset();
  }
  if (item.bar) {
    // Out of the bar first: destroying the bar would destroy the icon with it.
    XUnmapWindow(item.connection.display, item.icon);
    XReparentWindow(item.connection.display, item.icon, item.connection.root, 0, 0);
    item.bar.reset();
  }
  requestDock(item.connection, tray, item.icon);
}

void useBar(StatusItem& item) {
  if (!item.toldNoTray) {
    std::fprintf(stderr,
                 "stagecurtain: no system tray on this display; the status item is in a bar at "
                 "the top of the screen\n");
    item.toldNoTray = true;
  }
  Connection& connection = item.connection;
  // An icon made for a tray's visual may differ in depth from the bar, and its zero background
  // would not show the bar's grey.
  if (item.iconVisual != 0) makeIcon(item, 0);  // the bar has the screen's visual
  const Rect first = monitors(connection).front().frame;
  const Rect firstInPoints = inPoints(connection, first);
  item.bar = createWindow(connection, WindowKind::Bar,
                          {firstInPoints.x, firstInPoints.y, firstInPoints.width, kIconSize},
                          connection.appName);
  AppWindow* bar = item.bar.get();
  showWindow(*bar);
  paintBar(*bar);
  // The monitor's width is in pixels, so the point sizes are scaled to match. With a width of 1920
  // and scale 1 the icon starts at 1920 - 32 = 1888 and ends at 1912, 8 short of the edge; with
  // 3840 and scale 2 it starts at 3776.
  XReparentWindow(connection.display, item.icon, bar->id,
                  int(first.width) - (kIconSize + kBarMargin) * connection.scale, 0);
  // A reparented window that was unmapped stays so; the MapNotify that follows draws the icon.
  XMapWindow(connection.display, item.icon);
}

void handleIconEvent(StatusItem& item, const XEvent& event) {
  switch (event.type) {
    case Expose:
      // Exposures come in series, and a count of 0 marks the last, so one series costs one
      // drawing.
      if (event.xexpose.count == 0) drawIcon(item);
      break;
    case MapNotify:
    case ConfigureNotify:
      // A tray may resize the icon, and the image has to be fitted to the new size.
      drawIcon(item);
      break;
    case ReparentNotify:
      // A tray that quits leaves its icons to the root window.
      if (event.xreparent.parent == item.connection.root && !item.bar &&
          !systemTrayOwner(item.connection))
        useBar(item);
      break;
    case EnterNotify:
    case LeaveNotify:
      if (item.pointerOnIcon) item.pointerOnIcon(event.type == EnterNotify);
      break;
    case ButtonPress:
      // A press counts as the pointer leaving, so whatever follows the pointer is told before the
      // click is acted on.
      if (item.pointerOnIcon) item.pointerOnIcon(false);
      [[fallthrough]];
    case ButtonRelease:
      if (item.mouse) item.mouse(inPoints(item.connection, mouseEventFrom(event)));
      break;
  }
}

}  // namespace

std::unique_ptr<StatusItem> createStatusItem(Connection& connection,
                                             std::function<void(const MouseEvent&)> mouse) {
  auto item = std::make_unique<StatusItem>(connection);
  item->mouse = std::move(mouse);
  makeIcon(*item, 0);
  StatusItem* target = item.get();
  // Listening starts before the tray's owner is asked for, so that a tray starting in between is
  // still announced to this item.
  selectRootEvents(connection, StructureNotifyMask);  // trays announce themselves to the root
  item->rootListener = addListener(connection, connection.root, [target](const XEvent& event) {
    // The announcement carries the new tray's window in its third data field.
    if (isTrayAnnouncement(target->connection, event))
      dockInTray(*target, static_cast<WindowId>(event.xclient.data.l[2]));
  });
  if (WindowId tray = systemTrayOwner(connection))
    dockInTray(*item, tray);
  else
    useBar(*item);
  return item;
}

// The icon is destroyed before the bar that may be its parent; the other way round, destroyIcon
// would name a window the server had already destroyed.
StatusItem::~StatusItem() {
  removeListener(connection, rootListener);
  destroyIcon(*this);
  bar.reset();
  if (image) cairo_surface_destroy(image);
  XFlush(connection.display);
}

void setStatusItemImage(StatusItem& item, cairo_surface_t* image) {
  // The new reference is taken before the old one is dropped, because both may be the same surface
  // and dropping first could free it.
  if (image) cairo_surface_reference(image);
  if (item.image) cairo_surface_destroy(item.image);
  item.image = image;
  drawIcon(item);
}

// useBar sets the bar and dockInTray clears it, so having none means that a tray was last asked to
// take the icon.
bool statusItemInTray(const StatusItem& item) {
  return !item.bar;
}

std::optional<Rect> statusItemFrame(StatusItem& item) {
  ::Display* display = item.connection.display;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, item.icon, &attributes) || attributes.map_state != IsViewable)
    return std::nullopt;
  int x = 0;
  int y = 0;
  ::Window child = 0;
  // The window attributes give a position relative to the parent, be it tray or bar, so the icon's
  // corner is translated to the root instead.
  XTranslateCoordinates(display, item.icon, item.connection.root, 0, 0, &x, &y, &child);
  return inPoints(item.connection,
                  Rect{double(x), double(y), double(attributes.width), double(attributes.height)});
}

}  // namespace x11
