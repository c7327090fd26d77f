#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/value.h"
#include "render/geometry.h"

namespace sim {

class ScreenPresentation;

// What the simulated system draws itself, in a context whose units are points (y down). Each
// takes the box it fills on screen.

// A picture file with the desktop-picture options: "NSWorkspaceDesktopImageScalingKey" (an
// image scaling: 0 proportionally down, 1 axes independently, 2 none, 3 proportionally up or
// down, the default), "NSWorkspaceDesktopImageAllowClippingKey" (default true: the picture
// fills the screen and is cut) and "NSWorkspaceDesktopImageFillColorKey" (what shows around
// it, default black). A picture that cannot be read shows the fill colour.
void drawDesktopPicture(cairo_t* cr, render::Rect box, const std::string& path,
                        const mac::Value::Dictionary& options,
                        const ScreenPresentation& presentation);
// Finder's icons at the top right of a desktop.
void drawDesktopIcons(cairo_t* cr, render::Rect box);
// The default background of a window whose content does not cover it.
void drawWindowBackground(cairo_t* cr, render::Rect box);
// The title bar above a titled window's content, with its title and the three buttons, and
// the window's shadow.
void drawTitledWindowFrame(cairo_t* cr, render::Rect content, const std::string& title);
// A window of another application that draws itself: a title bar and a blank document.
void drawOtherApplicationWindow(cairo_t* cr, render::Rect box, const std::string& title);
// The menu bar with the frontmost application's name and the system's items at the right.
void drawMenuBar(cairo_t* cr, render::Rect bar, const std::string& applicationName);
// The popover's rounded panel around its content, with the arrow at that x pointing up (the
// popover hangs below its anchor) or down.
void drawPopoverPanel(cairo_t* cr, render::Rect content, double arrowX, bool arrowUp);
// A menu with its items, one under the other.
void drawMenu(cairo_t* cr, render::Rect box, const std::vector<std::string>& items);
// How big a menu with these items is.
render::Rect menuSize(cairo_t* cr, const std::vector<std::string>& items);
// An alert panel (or sheet) with its message and buttons, the first one the default.
void drawAlertPanel(cairo_t* cr, render::Rect box, const std::string& message,
                    const std::vector<std::string>& buttons);
// The file panel with its message, a list of places, the folder it shows with its entries
// (folders end in "/"), Cancel and its prompt button.
void drawOpenPanel(cairo_t* cr, render::Rect box, const std::string& message,
                   const std::string& prompt, const std::string& folder,
                   const std::vector<std::string>& entries);
// A notification banner.
void drawBanner(cairo_t* cr, render::Rect box, const std::string& text);

}  // namespace sim
