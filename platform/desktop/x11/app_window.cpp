#include "platform/desktop/x11/app_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <cairo-xlib.h>
#include <unistd.h>

#include <algorithm>

#include "platform/desktop/x11/display_scale.h"
#include "platform/desktop/x11/ewmh.h"
#include "platform/desktop/x11/window_properties.h"

namespace x11 {

namespace {

bool managed(WindowKind kind) {
  return kind != WindowKind::Popup;
}

// The window's frame in the server's pixels.
Rect pixelFrame(const AppWindow& window) {
  return inPixels(window.connection, window.frame);
}

// At the window's size in pixels, drawn on in points.
void makeImage(AppWindow& window) {
  if (window.image) cairo_surface_destroy(window.image);
  const Rect pixels = pixelFrame(window);
  window.image =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(pixels.width), int(pixels.height));
  cairo_surface_set_device_scale(window.image, window.connection.scale, window.connection.scale);
}

void setSizeHints(AppWindow& window) {
  XSizeHints hints{};
  // The app places its windows itself; a fixed size, as the app's windows do not resize. Static
  // gravity: the position is the content's, with the window manager's title bar around it.
  hints.flags = USPosition | PPosition | USSize | PSize | PMinSize | PMaxSize | PWinGravity;
  hints.win_gravity = StaticGravity;
  const Rect pixels = pixelFrame(window);
  hints.x = int(pixels.x);
  hints.y = int(pixels.y);
  hints.width = hints.min_width = hints.max_width = int(pixels.width);
  hints.height = hints.min_height = hints.max_height = int(pixels.height);
  XSetWMNormalHints(window.connection.display, window.id, &hints);
}

// The EWMH type and states that give each kind its layer and its place in taskbars.
void describeKind(AppWindow& window, Connection& connection) {
  const unsigned long everyWorkspace = 0xFFFFFFFF;
  switch (window.kind) {
    case WindowKind::Popup:
      setAtomListProperty(connection, window.id, "_NET_WM_WINDOW_TYPE",
                          {"_NET_WM_WINDOW_TYPE_POPUP_MENU"});
      break;
    case WindowKind::Dialog:
      setAtomListProperty(connection, window.id, "_NET_WM_WINDOW_TYPE",
                          {"_NET_WM_WINDOW_TYPE_DIALOG"});
      break;
    case WindowKind::Normal:
      setAtomListProperty(connection, window.id, "_NET_WM_WINDOW_TYPE",
                          {"_NET_WM_WINDOW_TYPE_NORMAL"});
      break;
    case WindowKind::DesktopLayer:
      // A normal window in the layer below the normal one sits above the desktop's own window
      // (type DESKTOP, the lowest layer), and cannot be raised above the user's windows.
      setAtomListProperty(connection, window.id, "_NET_WM_WINDOW_TYPE",
                          {"_NET_WM_WINDOW_TYPE_NORMAL"});
      // Maximised too: a window manager takes a window without a frame that fills a monitor
      // for a full-screen one of the old kind (openbox lifts it above the panels while another
      // monitor has the focus), but not a maximised one.
      setAtomListProperty(connection, window.id, "_NET_WM_STATE",
                          {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_STICKY",
                           "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                           "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
      setCardinalProperty(connection, window.id, "_NET_WM_DESKTOP", {everyWorkspace});
      break;
    case WindowKind::Bar:
      setAtomListProperty(connection, window.id, "_NET_WM_WINDOW_TYPE",
                          {"_NET_WM_WINDOW_TYPE_DOCK"});
      setAtomListProperty(connection, window.id, "_NET_WM_STATE",
                          {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY"});
      setCardinalProperty(connection, window.id, "_NET_WM_DESKTOP", {everyWorkspace});
      break;
  }
}

// The preferences window and the dialogs have the window manager's title bar, to be moved and
// closed; no resizing, as the app's windows keep their size. The others have no frame at all.
void setDecorations(AppWindow& window) {
  Connection& connection = window.connection;
  const bool titled = window.kind == WindowKind::Normal || window.kind == WindowKind::Dialog;
  constexpr long kFunctionsAndDecorations = 1 | 2;
  constexpr long kMove = 4, kClose = 32;
  constexpr long kBorder = 2, kTitle = 8, kWindowMenu = 16;
  const long hints[5] = {titled ? kFunctionsAndDecorations : 2 /* decorations only */,
                         titled ? kMove | kClose : 0, titled ? kBorder | kTitle | kWindowMenu : 0,
                         0, 0};
  XChangeProperty(connection.display, window.id, atom(connection, "_MOTIF_WM_HINTS"),
                  atom(connection, "_MOTIF_WM_HINTS"), 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
}

void describeWindow(AppWindow& window, const std::string& title) {
  Connection& connection = window.connection;
  ::Display* display = connection.display;
  setWindowTitle(window, title);
  XClassHint classHint{connection.appProgram.data(), connection.appName.data()};
  XSetClassHint(display, window.id, &classHint);
  setCardinalProperty(connection, window.id, "_NET_WM_PID", {static_cast<unsigned long>(getpid())});

  setDecorations(window);

  XWMHints hints{};
  hints.flags = InputHint;
  // The cover and the bar never take the keyboard.
  hints.input = window.kind != WindowKind::DesktopLayer && window.kind != WindowKind::Bar;
  XSetWMHints(display, window.id, &hints);
  if (managed(window.kind)) {
    ::Atom deleteWindow = atom(connection, "WM_DELETE_WINDOW");
    XSetWMProtocols(display, window.id, &deleteWindow, 1);
    setSizeHints(window);
  }
  describeKind(window, connection);
}

bool outside(const AppWindow& window, const XButtonEvent& button) {
  const Rect pixels = pixelFrame(window);
  return button.x < 0 || button.y < 0 || button.x >= pixels.width || button.y >= pixels.height;
}

void keepCoverInPlace(AppWindow& window);

void handleEvent(AppWindow& window, const XEvent& event) {
  const WindowCallbacks& callbacks = window.callbacks;
  switch (event.type) {
    case MapNotify:
    case ConfigureNotify:
      if (window.kind == WindowKind::DesktopLayer && window.shown && !window.ownLayer)
        keepCoverInPlace(window);
      break;
    case Expose:
      if (event.xexpose.count == 0 && window.shown) presentWindow(window);
      break;
    case ButtonPress:
    case ButtonRelease:
      if (window.pointerGrabbed && outside(window, event.xbutton)) {
        if (event.type == ButtonPress && callbacks.clickedOutside)
          callbacks.clickedOutside(
              inPoints(window.connection,
                       Point{double(event.xbutton.x_root), double(event.xbutton.y_root)}));
      } else if (callbacks.mouse) {
        callbacks.mouse(inPoints(window.connection, mouseEventFrom(event)));
      }
      break;
    case KeyPress:
    case KeyRelease:
      if (callbacks.key) callbacks.key(keyEventFrom(event));
      break;
    case MotionNotify:
      if (callbacks.pointerMoved)
        callbacks.pointerMoved(
            inPoints(window.connection, Point{double(event.xmotion.x), double(event.xmotion.y)}));
      break;
    case ClientMessage:
      if (event.xclient.message_type == atom(window.connection, "WM_PROTOCOLS") &&
          static_cast<::Atom>(event.xclient.data.l[0]) ==
              atom(window.connection, "WM_DELETE_WINDOW") &&
          callbacks.closeRequested)
        callbacks.closeRequested();
      break;
  }
}

// What a translucent window is made with: a 32-bit visual, its colormap, a transparent
// background and border; the screen's own for the others, or when the screen has no such visual.
struct TranslucentVisual {
  int depth = CopyFromParent;
  Visual* visual = nullptr;  // CopyFromParent
};

TranslucentVisual translucentVisual(AppWindow& window, XSetWindowAttributes& attributes,
                                    unsigned long& mask) {
  if (!window.translucent) return {};
  Connection& connection = window.connection;
  XVisualInfo info{};
  if (!XMatchVisualInfo(connection.display, connection.screen, 32, TrueColor, &info)) {
    window.translucent = false;
    return {};
  }
  if (!window.colormap)
    window.colormap = XCreateColormap(connection.display, connection.root, info.visual, AllocNone);
  window.visualId = info.visualid;
  attributes.colormap = window.colormap;
  attributes.background_pixel = 0;
  attributes.border_pixel = 0;
  mask |= CWColormap | CWBorderPixel;
  return {32, info.visual};
}

// The X window of WINDOW, at its frame, with its description and its listener.
void makeXWindow(AppWindow& window, bool overrideRedirect) {
  Connection& connection = window.connection;
  const Rect frame = pixelFrame(window);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = overrideRedirect;
  attributes.background_pixel = WhitePixel(connection.display, connection.screen);
  attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask |
                          KeyReleaseMask | StructureNotifyMask |
                          (window.callbacks.pointerMoved ? PointerMotionMask : NoEventMask);
  unsigned long mask = CWOverrideRedirect | CWBackPixel | CWEventMask;
  const TranslucentVisual visual = translucentVisual(window, attributes, mask);
  window.id = XCreateWindow(connection.display, connection.root, int(frame.x), int(frame.y),
                            unsigned(frame.width), unsigned(frame.height), 0, visual.depth,
                            InputOutput, visual.visual, mask, &attributes);
  describeWindow(window, window.title);
  AppWindow* target = &window;
  window.listener = addListener(connection, window.id,
                                [target](const Event& event) { handleEvent(*target, event); });
}

// Whether a window of another app's that the user works in lies under the cover in the window
// manager's stacking order.
bool stackedOverUserWindows(AppWindow& window) {
  Connection& connection = window.connection;
  std::vector<Client> clients = clientList(connection);
  for (WindowId below : stackingOrder(connection)) {
    if (below == window.id) return false;
    auto client = std::find_if(clients.begin(), clients.end(),
                               [below](const Client& c) { return c.window == below; });
    if (client == clients.end() || client->type != WindowType::Normal || client->minimised)
      continue;
    const auto states = atomListProperty(connection, below, "_NET_WM_STATE");
    if (std::find(states.begin(), states.end(), atom(connection, "_NET_WM_STATE_BELOW")) ==
        states.end())
      return true;
  }
  return false;
}

// Whether the app stacks the cover itself: in a layer of its own, or with no window manager.
bool stacksItself(AppWindow& window) {
  return window.ownLayer || !windowManagerName(window.connection);
}

void stackAboveTheDesktop(AppWindow& window);

// Whether ABOVE lies higher than BELOW among the root's children.
bool stackedHigher(Connection& connection, WindowId above, WindowId below) {
  const std::vector<WindowId> order = rootChildren(connection);
  const auto high = std::find(order.begin(), order.end(), above);
  const auto low = std::find(order.begin(), order.end(), below);
  return high != order.end() && low != order.end() && high > low;
}

// The desktop's window may come after the cover (the desktop starts late), or be restacked
// over it (marco raises a desktop window it starts to manage above every window it does not
// manage): the cover the app stacks itself goes back right above it.
void followTheDesktop(AppWindow& window, const XEvent& event) {
  if (!window.shown) return;
  const bool desktopMoved =
      (event.type == ConfigureNotify && event.xconfigure.window == window.desktopBelow) ||
      (event.type == CirculateNotify && event.xcirculate.window == window.desktopBelow);
  const bool windowCame = event.type == MapNotify && event.xmap.window != window.id;
  if (!desktopMoved && !windowCame) return;
  if (!stacksItself(window)) return;
  auto desktop = desktopFrame(window.connection);
  if (desktop && stackedHigher(window.connection, *desktop, window.id))
    stackAboveTheDesktop(window);
}

// The window manager may not keep the cover where it belongs: it may fit it to the work area,
// move it off the icons (marco) or stack it over the user's windows. Read back once shown;
// where it is not right, the app puts it in its layer itself, as without a window manager.
void keepCoverInPlace(AppWindow& window) {
  auto onScreen = windowFrameOnScreen(window);
  if (!onScreen) return;
  if (*onScreen == window.frame && !stackedOverUserWindows(window)) return;
  Connection& connection = window.connection;
  removeListener(connection, window.listener);
  XDestroyWindow(connection.display, window.id);
  window.ownLayer = true;
  makeXWindow(window, true);
  XMapWindow(connection.display, window.id);
  stackAboveTheDesktop(window);
}

}  // namespace

std::unique_ptr<AppWindow> createWindow(Connection& connection, WindowKind kind, Rect frame,
                                        const std::string& title, WindowCallbacks callbacks,
                                        bool translucent) {
  auto window = std::make_unique<AppWindow>(connection, kind);
  window->frame = frame;
  window->title = title;
  window->translucent = translucent;
  window->callbacks = std::move(callbacks);
  makeImage(*window);
  makeXWindow(*window, !managed(kind));
  if (kind == WindowKind::DesktopLayer) {
    selectRootEvents(connection, SubstructureNotifyMask);
    AppWindow* target = window.get();
    window->rootListener = addListener(connection, connection.root, [target](const Event& event) {
      followTheDesktop(*target, event);
    });
  }
  return window;
}

AppWindow::~AppWindow() {
  releasePointer(*this);
  releaseKeyboard(*this);
  removeListener(connection, rootListener);
  removeListener(connection, listener);
  XDestroyWindow(connection.display, id);
  if (colormap) XFreeColormap(connection.display, colormap);
  XFlush(connection.display);
  cairo_surface_destroy(image);
}

namespace {

// Without a window manager to keep it in its layer, the cover goes right above the desktop's
// own window (or to the bottom), under every window that is already there.
void stackAboveTheDesktop(AppWindow& window) {
  Connection& connection = window.connection;
  if (!stacksItself(window)) return;
  window.desktopBelow = desktopFrame(connection).value_or(0);
  if (window.desktopBelow) {
    XWindowChanges changes{};
    changes.sibling = window.desktopBelow;
    changes.stack_mode = Above;
    XConfigureWindow(connection.display, window.id, CWSibling | CWStackMode, &changes);
  } else {
    XLowerWindow(connection.display, window.id);
  }
}

}  // namespace

void setWindowTitle(AppWindow& window, const std::string& title) {
  Connection& connection = window.connection;
  window.title = title;
  XStoreName(connection.display, window.id, title.c_str());
  XChangeProperty(connection.display, window.id, atom(connection, "_NET_WM_NAME"),
                  atom(connection, "UTF8_STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
}

void makeModalFor(AppWindow& window, const AppWindow& owner) {
  Connection& connection = window.connection;
  XSetTransientForHint(connection.display, window.id, owner.id);
  setAtomListProperty(connection, window.id, "_NET_WM_STATE", {"_NET_WM_STATE_MODAL"});
}

void showWindow(AppWindow& window) {
  if (window.kind == WindowKind::DesktopLayer) {
    XMapWindow(window.connection.display, window.id);
    stackAboveTheDesktop(window);
  } else
    XMapRaised(window.connection.display, window.id);
  window.shown = true;
}

void hideWindow(AppWindow& window) {
  releasePointer(window);
  releaseKeyboard(window);
  if (managed(window.kind))
    XWithdrawWindow(window.connection.display, window.id, window.connection.screen);
  else
    XUnmapWindow(window.connection.display, window.id);
  window.shown = false;
}

void setWindowFrame(AppWindow& window, Rect frame) {
  bool resized = frame.width != window.frame.width || frame.height != window.frame.height;
  window.frame = frame;
  if (managed(window.kind)) setSizeHints(window);
  const Rect pixels = pixelFrame(window);
  XMoveResizeWindow(window.connection.display, window.id, int(pixels.x), int(pixels.y),
                    unsigned(pixels.width), unsigned(pixels.height));
  if (resized) makeImage(window);
}

std::optional<Rect> windowFrameOnScreen(AppWindow& window) {
  ::Display* display = window.connection.display;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window.id, &attributes) || attributes.map_state != IsViewable)
    return std::nullopt;
  int x = 0;
  int y = 0;
  ::Window child = 0;
  XTranslateCoordinates(display, window.id, window.connection.root, 0, 0, &x, &y, &child);
  return inPoints(window.connection,
                  Rect{double(x), double(y), double(attributes.width), double(attributes.height)});
}

void setWindowShape(AppWindow& window, const std::function<void(cairo_t*)>& outline) {
  ::Display* display = window.connection.display;
  const Rect pixels = pixelFrame(window);
  const int width = int(pixels.width);
  const int height = int(pixels.height);
  Pixmap mask = XCreatePixmap(display, window.id, unsigned(width), unsigned(height), 1);
  cairo_surface_t* surface = cairo_xlib_surface_create_for_bitmap(
      display, mask, ScreenOfDisplay(display, window.connection.screen), width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_scale(cr, window.connection.scale, window.connection.scale);
  outline(cr);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  XShapeCombineMask(display, window.id, ShapeBounding, 0, 0, mask, ShapeSet);
  XFreePixmap(display, mask);
}

void presentWindow(AppWindow& window) {
  // The pixels go to the server as they are, with a plain image request: drawing through
  // cairo's X surface would share memory with the server and get a completion event back for
  // every picture, which wakes the loop that draws the windows again, for ever.
  Connection& connection = window.connection;
  cairo_surface_flush(window.image);
  Display* display = connection.display;
  // A translucent window takes cairo's premultiplied ARGB as it is, in its own visual.
  Visual* visual = DefaultVisual(display, connection.screen);
  int depth = DefaultDepth(display, connection.screen);
  if (window.translucent) {
    XVisualInfo wanted{};
    wanted.visualid = window.visualId;
    int found = 0;
    XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &wanted, &found);
    if (!info) return;
    visual = info->visual;
    depth = info->depth;
    XFree(info);
  }
  XImage* image = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0,
                               reinterpret_cast<char*>(cairo_image_surface_get_data(window.image)),
                               unsigned(cairo_image_surface_get_width(window.image)),
                               unsigned(cairo_image_surface_get_height(window.image)), 32,
                               cairo_image_surface_get_stride(window.image));
  if (!image) return;
  // The screen's GC has the root's depth; a window of another depth needs one of its own.
  GC gc = window.translucent ? XCreateGC(display, window.id, 0, nullptr)
                             : DefaultGC(display, connection.screen);
  XPutImage(display, window.id, gc, image, 0, 0, 0, 0, unsigned(image->width),
            unsigned(image->height));
  if (window.translucent) XFreeGC(display, gc);
  image->data = nullptr;  // the pixels stay cairo's
  XDestroyImage(image);
}

void focusWindow(AppWindow& window) {
  Connection& connection = window.connection;
  if (managed(window.kind) && windowManagerName(connection)) {
    // As a pager asks: the user wants this window, whatever the focus-stealing rules say.
    sendRootMessage(connection, window.id, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0, 0, 0});
  } else {
    XSetInputFocus(connection.display, window.id, RevertToParent, CurrentTime);
  }
}

bool grabPointer(AppWindow& window) {
  // Owner events: clicks on the app's own windows still go to them as usual.
  const unsigned int mask = ButtonPressMask | ButtonReleaseMask |
                            (window.callbacks.pointerMoved ? PointerMotionMask : NoEventMask);
  int status = XGrabPointer(window.connection.display, window.id, True, mask, GrabModeAsync,
                            GrabModeAsync, None, None, CurrentTime);
  window.pointerGrabbed = status == GrabSuccess;
  return window.pointerGrabbed;
}

bool grabKeyboard(AppWindow& window) {
  int status = XGrabKeyboard(window.connection.display, window.id, False, GrabModeAsync,
                             GrabModeAsync, CurrentTime);
  window.keyboardGrabbed = status == GrabSuccess;
  return window.keyboardGrabbed;
}

void releaseKeyboard(AppWindow& window) {
  if (!window.keyboardGrabbed) return;
  XUngrabKeyboard(window.connection.display, CurrentTime);
  window.keyboardGrabbed = false;
}

void releasePointer(AppWindow& window) {
  if (!window.pointerGrabbed) return;
  XUngrabPointer(window.connection.display, CurrentTime);
  window.pointerGrabbed = false;
}

}  // namespace x11
