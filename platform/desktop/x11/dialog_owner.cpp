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
  if (!drawn || !drawn->window->shown) return;
  owner_ = drawn;
  ++owner_->modalDialogs;
}

DialogOwner::~DialogOwner() {
  if (owner_) --owner_->modalDialogs;
}

x11::Rect DialogOwner::place(double width, double height) const {
  const x11::Rect pointerMonitor = monitorWithPointer();
  auto ownerFrame = owner_ ? x11::windowFrameOnScreen(*owner_->window) : std::nullopt;
  if (!ownerFrame) return x11::centreOver(pointerMonitor, width, height, pointerMonitor);
  return x11::centreOver(*ownerFrame, width, height,
                         x11::monitorHolding(*ownerFrame, monitorFrames()));
}

void DialogOwner::adopt(x11::AppWindow& dialog) const {
  if (owner_) x11::makeModalFor(dialog, *owner_->window);
}

}  // namespace desktop
