/*
 * Ties a dialog to the window it blocks. The constructor picks that window and counts the dialog
 * in its modalDialogs, place and adopt look the window up again through a weak pointer, and the
 * destructor takes the count back, so the object has to live as long as the dialog is up.
 */
#include "platform/desktop/x11/dialog_owner.h"

#include "platform/application.h"
#include "platform/desktop/host.h"
#include "platform/desktop/x11/app_windows.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/placement.h"
#include "platform/desktop/x11/screen_points.h"

namespace desktop {

DialogOwner::DialogOwner(mac::NSWindow* sheetParent) {
  auto keyWindow = mac::NSApplication::sharedApplication()->keyWindow();
  mac::NSWindow* window = sheetParent ? sheetParent : keyWindow.get();
  DrawnWindow* drawn = window ? drawnWindowOf(*window) : nullptr;
  // owner_ stays empty here, so place falls back to the pointer's monitor, and adopt and the
  // destructor do nothing.
  if (!drawn || !drawn->window->shown) return;
  owner_ = mac::self_ptr(window);
  // A count, not a flag: with two dialogs open, closing one leaves 1 and the window stays blocked.
  ++drawn->modalDialogs;
}

DialogOwner::~DialogOwner() {
  if (DrawnWindow* owner = drawn()) --owner->modalDialogs;
}

DrawnWindow* DialogOwner::drawn() const {
  auto window = owner_.lock();
  return window ? drawnWindowOf(*window) : nullptr;
}

x11::Rect DialogOwner::place(double width, double height) const {
  const x11::Rect pointerMonitor = monitorWithPointer();
  DrawnWindow* owner = drawn();
  auto ownerFrame = owner ? x11::windowFrameOnScreen(*owner->window) : std::nullopt;
  if (!ownerFrame) return x11::centreOver(pointerMonitor, width, height, pointerMonitor);
  return x11::centreOver(*ownerFrame, width, height,
                         x11::monitorHolding(*ownerFrame, monitorFrames()));
}

void DialogOwner::adopt(x11::AppWindow& dialog) const {
  if (DrawnWindow* owner = drawn()) x11::makeModalFor(dialog, *owner->window);
}

}  // namespace desktop
