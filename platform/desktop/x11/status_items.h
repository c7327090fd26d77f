#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/x11/geometry.h"
#include "platform/popover.h"
#include "platform/status_bar.h"
#include "platform/view.h"

namespace desktop {

// The app's status item (the first one it made that is still there), or nullptr.
std::shared_ptr<mac::NSStatusItem> appStatusItem();

// Where the status item's button is on the screen, in X coordinates; none while the tray has
// not shown it.
std::optional<x11::Rect> statusButtonFrame(const mac::NSView& button);

// The bus name of the StatusNotifierItem a panel shows the button as; none while the button is
// an icon of the X layer (in the tray or a bar of its own).
std::optional<std::string> statusNotifierName(const mac::NSView& button);

// True while the item sits in the desktop's tray (else in a bar of its own).
bool statusItemInTray();
// Where the tray icon's tooltip is (X coordinates), while it is shown.
std::optional<x11::Rect> statusTooltipFrame(const mac::NSView& button);

// The app's first popover, or nullptr; where its content is while it is shown (inside the
// border, beside the arrow).
mac::NSPopover* appPopover();
std::optional<x11::Rect> popoverFrame();

// Shows MENU under the point (X coordinates) and tracks it until an item is chosen or the user
// clicks elsewhere.
void popUpMenu(const std::shared_ptr<mac::NSMenu>& menu, x11::Point rootLocation);

// The menu on screen: its item titles and where each is, in X coordinates.
struct ShownMenuItem {
  std::string title;
  x11::Rect frame;
};
std::vector<ShownMenuItem> shownMenuItems();

}  // namespace desktop
