/*
 * Paints one simulated screen, or one window alone, into a cairo image. For a screen, the shown
 * views are laid out, then each layer is painted over the one before: windows, menu bar, status
 * item with popover and menu, alerts, and on the first screen the file panel and banner. World
 * positions are global points with y up; ScreenSpace turns them into points from the screen's
 * top-left corner, and the cairo scale turns those into pixels. One presentation is shared by the
 * layers, so their animations show the same moment. A window capture skips the screen's layers and
 * uses only the window's own drawing.
 */
#include "platform/sim/screen_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/model/popover_keyboard.h"
#include "platform/open_panel.h"
#include "platform/sim/alert.h"
#include "platform/sim/application_list.h"
#include "platform/sim/displays.h"
#include "platform/sim/open_panels.h"
#include "platform/sim/popover.h"
#include "platform/sim/screen_layout.h"
#include "platform/sim/screen_presentation.h"
#include "platform/sim/shell_actions.h"
#include "platform/sim/status_items.h"
#include "platform/sim/system_chrome.h"
#include "platform/sim/system_notification_center.h"
#include "platform/sim/world.h"
#include "platform/view_controller.h"
#include "render/focus_ring.h"
#include "render/render.h"

using namespace mac;

namespace sim {
namespace {

using render::Rect;

// Sizes are in points; the scale set on the cairo context turns them into pixels.
constexpr double kAlertWidth = 260;
constexpr double kSheetWidth = 300;
constexpr double kOpenPanelWidth = 640;
constexpr double kOpenPanelHeight = 400;
constexpr double kBannerWidth = 344;
constexpr double kBannerHeight = 66;
// How far a menu keeps from the screen's right edge.
constexpr double kMenuScreenMargin = 6;
// The application whose menus the menu bar shows: the app itself has none of its own.
constexpr const char* kFrontmostApplication = "Finder";

// Global y grows upwards, so this is the rectangle's top edge.
double maxY(NSRect rect) {
  return rect.origin.y + rect.size.height;
}

// The comparisons are strict: rectangles that only share an edge do not intersect, so a window
// flush against a neighbouring screen is not counted as on it.
bool intersects(NSRect a, NSRect b) {
  return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
         a.origin.y < maxY(b) && b.origin.y < maxY(a);
}

// Global points to the screen's own box, whose origin is its top-left corner.
struct ScreenSpace {
  NSRect screen;
  Rect operator()(NSRect global) const {
    // Flips y by measuring down from the screen's top. On a screen at y 0 and 900 high, a window
    // at y 100 and 200 high has its top at 300, so its box starts at 900 - 300 = 600.
    return {global.origin.x - screen.origin.x, maxY(screen) - maxY(global), global.size.width,
            global.size.height};
  }
};

// Grows by 28 points for each button: two buttons give 16 + 62 + 56 + 16 = 150.
double alertHeight(std::size_t buttons) {
  return 16 + 62 + 28 * static_cast<double>(buttons) + 16;
}

bool ownerIsHidden(World& world, const ServerWindow& window) {
  // Windows below the normal level, such as the desktop icons, stay on screen even when the
  // application that owns them is hidden.
  if (window.level < kCGNormalWindowLevel) return false;
  const auto& running = world.apps().running();
  return std::any_of(running.begin(), running.end(), [&](const auto& app) {
    return app->localizedName() == window.owner && app->isHidden();
  });
}

bool isTitled(const ServerWindow& window) {
  return window.appWindow && (window.appWindow->styleMask() & NSWindowStyleMaskTitled);
}

// What the window itself draws in its box (origin at its top-left corner).
void drawWindowItself(cairo_t* cr, const ServerWindow& window, Rect box,
                      const ScreenPresentation& presentation) {
  // The order of the tests matters: the app's own windows come first, then a window with a
  // picture, then the icon level; what is left is drawn as another application's window, from its
  // name alone.
  if (window.appWindow) {
    drawWindowBackground(cr, box);
    if (auto view = window.appWindow->contentView()) {
      render::drawWindowContent(*view, cr, 1, presentation);
    }
  } else if (window.picture) {
    drawDesktopPicture(cr, box, *window.picture, window.pictureOptions, presentation);
  } else if (window.level == kCGDesktopIconWindowLevel) {
    drawDesktopIcons(cr, box);
  } else {
    drawOtherApplicationWindow(cr, box, window.name);
  }
}

// Moves the origin to the box's corner for the length of the callback, which gets a box at 0, 0.
// The save and restore keep the shift from reaching whatever is drawn next.
void drawAt(cairo_t* cr, Rect box, const std::function<void(Rect)>& draw) {
  cairo_save(cr);
  cairo_translate(cr, box.x, box.y);
  draw({0, 0, box.width, box.height});
  cairo_restore(cr);
}

// Lays out what is about to be drawn, as the display cycle does before it draws.
void layOutShownViews(World& world) {
  for (const ServerWindow* window : world.displays().windowServer().windows()) {
    if (!window->appWindow) continue;
    if (auto view = window->appWindow->contentView()) view->layoutSubtreeIfNeeded();
  }
  NSPopover* popover = appPopover(world);
  if (popover && popover->isShown() && popover->contentViewController() &&
      popover->contentViewController()->isViewLoaded()) {
    popover->contentViewController()->view()->layoutSubtreeIfNeeded();
  }
}

void drawWindows(cairo_t* cr, World& world, const ScreenSpace& space,
                 const ScreenPresentation& presentation) {
  const WindowServer& server = world.displays().windowServer();
  auto windows = server.windowsFrontToBack();
  // Walks the front-to-back list in reverse, so that nearer windows are painted over those behind
  // them.
  for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
    const ServerWindow& shown = **window;
    if (!server.isOnScreen(shown) || ownerIsHidden(world, shown)) continue;
    // The overlap test sees only the frame. A titled window also has a title frame, drawn apart
    // from its content, so this test does not skip it.
    if (!intersects(shown.frame, space.screen) && !isTitled(shown)) continue;
    const Rect box = space(shown.frame);
    if (isTitled(shown)) drawTitledWindowFrame(cr, box, shown.appWindow->title());
    drawAt(cr, box, [&](Rect own) { drawWindowItself(cr, shown, own, presentation); });
  }
}

void drawStatusItemAndPopover(cairo_t* cr, World& world, const ScreenSpace& space,
                              const ScreenPresentation& presentation) {
  auto item = appStatusItem(world);
  auto itemFrame = statusItemFrame(world);
  // statusItemFrame gives nothing for an item without a button, so the button can be dereferenced
  // below.
  if (item && itemFrame && intersects(*itemFrame, space.screen)) {
    drawAt(cr, space(*itemFrame),
           [&](Rect) { render::drawWindowContent(*item->button(), cr, 1, presentation); });
  }

  NSPopover* popover = appPopover(world);
  auto frame = popoverFrame(world);
  auto anchor = popover ? popoverAnchor(world, *popover) : std::nullopt;
  // The anchor does not keep its view alive. When the view is gone, or is not on screen, there is
  // no anchor rectangle and the popover is not drawn.
  auto anchorView = anchor ? anchor->view.lock() : nullptr;
  auto anchorRect = anchorView ? globalRectOfView(world, *anchorView, anchor->rect) : std::nullopt;
  if (frame && anchorRect && intersects(*frame, space.screen)) {
    const Rect box = space(*frame);
    const Rect target = space(*anchorRect);
    // Points the arrow at the anchor's middle but keeps it 18 points from the panel's sides. For a
    // box from 100 to 300, an anchor centred at 105 puts the arrow at 118.
    const double arrowX =
        std::clamp(target.x + target.width / 2, box.x + 18, box.x + box.width - 18);
    // In the screen's box y grows downwards, so the last argument is true when the anchor starts
    // above the content.
    drawPopoverPanel(cr, box, arrowX, target.y < box.y);
    drawAt(cr, box, [&](Rect) {
      const auto& content = *popover->contentViewController()->view();
      render::drawWindowContent(content, cr, 1, presentation);
      if (auto focused = model::popoverFocusedView(*popover))
        render::drawFocusRing(content, *focused, cr, 1, presentation);
    });
  }

  auto titles = menuOnScreenTitles(world);
  if (titles && itemFrame && intersects(*itemFrame, space.screen)) {
    const Rect item = space(*itemFrame);
    // Only the size is used from here; the position is set below. On a screen 1440 wide, a menu
    // 200 wide under an item at 1300 starts at 1440 - 200 - 6 = 1234.
    Rect menu = menuSize(cr, *titles);
    // Under the item, moved left as far as it takes to stay on the screen.
    menu.x =
        std::max(0.0, std::min(item.x, space.screen.size.width - menu.width - kMenuScreenMargin));
    menu.y = item.y + item.height + 2;
    drawMenu(cr, menu, *titles);
  }
}

void drawAlerts(cairo_t* cr, World& world, const ScreenSpace& space, bool mainScreen) {
  for (const ShownAlert& shown : shownAlerts(world)) {
    const double height = alertHeight(shown.alert->buttons().size());
    Rect box;
    if (!shown.sheet) {
      // An alert without a parent window belongs to the first screen alone; otherwise it would
      // appear once on each screen.
      if (!mainScreen) continue;
      box = {(space.screen.size.width - kAlertWidth) / 2, kMenuBarHeight + 120, kAlertWidth,
             height};
    } else {
      auto window = shown.window.lock();
      if (!window || !window->isVisible() || !intersects(window->frame(), space.screen)) continue;
      const Rect content = space(window->frame());
      // A sheet hangs from the top of its window's frame, centred: in a window 500 wide it starts
      // 100 points in. In a window narrower than the sheet it sticks out equally on both sides.
      box = {content.x + (content.width - kSheetWidth) / 2, content.y, kSheetWidth, height};
    }
    drawAlertPanel(cr, box, shown.alert->messageText(), shown.alert->buttons());
  }
}

void drawOpenPanelAndBanner(cairo_t* cr, World& world, const ScreenSpace& space) {
  const NSOpenPanel* panel = openPanelOnScreen(world);
  auto listing = openPanelListing(world);
  if (panel && listing) {
    drawOpenPanel(cr,
                  {(space.screen.size.width - kOpenPanelWidth) / 2, kMenuBarHeight + 80,
                   kOpenPanelWidth, kOpenPanelHeight},
                  panel->message(), panel->prompt(), listing->folder.string(), listing->entries);
  }
  if (const Banner* banner = world.systemNotificationCenter().bannerOnScreen()) {
    drawBanner(cr,
               {space.screen.size.width - kBannerWidth - 16, kMenuBarHeight + 10, kBannerWidth,
                kBannerHeight},
               banner->text);
  }
}

}  // namespace

render::Surface screenPixels(World& world, std::size_t index, bool settled) {
  const WindowServer& server = world.displays().windowServer();
  if (index >= server.screens().size()) return nullptr;
  const NSScreen& screen = *server.screens()[index];
  const NSRect frame = screen.frame();
  const double scale = screen.backingScaleFactor();
  render::Surface surface =
      render::makeImageSurface(static_cast<int>(std::lround(frame.size.width * scale)),
                               static_cast<int>(std::lround(frame.size.height * scale)));
  if (!surface) return nullptr;

  // Layout runs before the presentation takes the animations and the time, and before anything is
  // painted.
  layOutShownViews(world);
  const ScreenPresentation presentation(settled);
  const ScreenSpace space{frame};
  cairo_t* cr = cairo_create(surface.get());
  cairo_scale(cr, scale, scale);
  // Black is the ground wherever no window covers the screen.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  drawWindows(cr, world, space, presentation);
  drawMenuBar(cr, space(menuBarFrame(screen)), kFrontmostApplication);
  drawStatusItemAndPopover(cr, world, space, presentation);
  drawAlerts(cr, world, space, index == 0);
  if (index == 0) drawOpenPanelAndBanner(cr, world, space);
  cairo_destroy(cr);
  // Cairo may hold drawing back; the flush completes it before a caller reads the pixels directly.
  cairo_surface_flush(surface.get());
  return surface;
}

// Captures the window without its title frame and without anything that lies over it, and does not
// lay out its views. A window at x 100 captured in an area at x 80 starts 20 points into the
// image.
render::Surface windowPixels(const ServerWindow& window, NSRect area, double scale,
                             const ScreenPresentation& presentation) {
  render::Surface surface =
      render::makeImageSurface(static_cast<int>(std::lround(area.size.width * scale)),
                               static_cast<int>(std::lround(area.size.height * scale)));
  if (!surface) return nullptr;
  cairo_t* cr = cairo_create(surface.get());
  cairo_scale(cr, scale, scale);
  // The area's top-left corner is the origin; the window's own box lies where it is.
  cairo_translate(cr, window.frame.origin.x - area.origin.x, maxY(area) - maxY(window.frame));
  drawWindowItself(cr, window, {0, 0, window.frame.size.width, window.frame.size.height},
                   presentation);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace sim
