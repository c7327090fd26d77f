#pragma once

#include <memory>

#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/app_window.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/window.h"

namespace desktop {

// The window an alert or the file panel belongs to while it is shown (the window it is a sheet
// of, else the key window): the dialog opens centred over it, the window manager keeps it
// above it, and the window takes no clicks or keys and cannot be closed until the dialog is
// answered. Without such a window on screen the dialog opens centred on the monitor that holds
// the pointer.
class DialogOwner {
 public:
  explicit DialogOwner(mac::NSWindow* sheetParent = nullptr);
  ~DialogOwner();
  DialogOwner(const DialogOwner&) = delete;
  DialogOwner& operator=(const DialogOwner&) = delete;

  // Where a dialog of that size opens, X coordinates.
  x11::Rect place(double width, double height) const;
  // Makes DIALOG modal for the owner, before it is shown.
  void adopt(x11::AppWindow& dialog) const;

 private:
  // The real window of the owner, while the owner lives (a sheet may outlast it).
  DrawnWindow* drawn() const;

  std::weak_ptr<mac::NSWindow> owner_;
};

}  // namespace desktop
