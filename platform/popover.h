#pragma once

#include <memory>

#include "platform/geometry.h"
#include "platform/responder.h"
#include "platform/view.h"
#include "platform/view_controller.h"

namespace mac {

enum class NSPopoverBehavior : long { ApplicationDefined = 0, Transient = 1, Semitransient = 2 };
enum class NSRectEdge : unsigned { MinX = 0, MinY = 1, MaxX = 2, MaxY = 3 };

// A popover shown next to a view; its content controller's view loads when it first shows.
// A transient popover closes when the user clicks outside it.
class NSPopover : public NSResponder {
 public:
  NSPopover();
  ~NSPopover() override;
  NSPopover(const NSPopover&) = delete;
  NSPopover& operator=(const NSPopover&) = delete;

  void setContentViewController(const std::shared_ptr<NSViewController>& controller);
  std::shared_ptr<NSViewController> contentViewController() const;
  void setBehavior(NSPopoverBehavior behavior);
  NSPopoverBehavior behavior() const;
  bool isShown() const;

  // Shows the popover at the edge of `rect` (in the view's coordinates); the content
  // controller sees viewWillAppear, then viewDidAppear. Showing it again only moves it.
  void showRelativeToRect(NSRect rect, const std::shared_ptr<NSView>& view, NSRectEdge edge);
  // Closes it (viewWillDisappear, then viewDidDisappear); nothing when it is not shown.
  void performClose(const Id& sender);

  // What the host keeps for the popover; each host defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
