#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/desktop/x11/app_window.h"
#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/geometry.h"
#include "platform/desktop/x11/input_events.h"

namespace x11 {

// The app's icon in the desktop's system tray, at the size the tray gives it. With no tray on
// the display it sits at the right end of a bar of its own along the top of the first
// monitor, and moves into a tray that starts later (or back into a bar when the tray quits).
struct StatusItem {
  Connection& connection;
  WindowId icon = 0;
  unsigned long iconVisual = 0;    // the tray's visual when it names one, else 0: the screen's
  unsigned long colormap = 0;      // made for that visual
  std::unique_ptr<AppWindow> bar;  // only while there is no tray
  cairo_surface_t* image = nullptr;
  std::function<void(const MouseEvent&)> mouse;
  // The pointer came onto the icon (true), or left it or pressed a button on it (false).
  std::function<void(bool on)> pointerOnIcon;
  ListenerId iconListener = 0;
  ListenerId rootListener = 0;
  bool toldNoTray = false;  // said on standard error, once

  explicit StatusItem(Connection& connection) : connection(connection) {}
  StatusItem(const StatusItem&) = delete;
  StatusItem& operator=(const StatusItem&) = delete;
  ~StatusItem();
};

// MOUSE hears every press and release of a button on the item.
std::unique_ptr<StatusItem> createStatusItem(Connection& connection,
                                             std::function<void(const MouseEvent&)> mouse);

// Shows IMAGE (kept with a reference of its own), scaled to the item's height.
void setStatusItemImage(StatusItem& item, cairo_surface_t* image);

bool statusItemInTray(const StatusItem& item);

// Where the item is on the screen (X coordinates in points), none while it is not shown (the tray
// has not embedded it yet).
std::optional<Rect> statusItemFrame(StatusItem& item);

}  // namespace x11
