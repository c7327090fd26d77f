#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/application.h"
#include "platform/bundle.h"
#include "platform/cg_image.h"
#include "platform/foundation/defaults_store.h"
#include "platform/geometry.h"
#include "platform/login_items.h"
#include "platform/menu.h"
#include "platform/model/animatable_change.h"
#include "platform/model/carbon_events.h"
#include "platform/ns_object.h"
#include "platform/open_panel.h"
#include "platform/popover.h"
#include "platform/run_loop.h"
#include "platform/status_bar.h"
#include "platform/storyboard.h"
#include "platform/url.h"
#include "platform/view.h"
#include "platform/window.h"

namespace model {

// Everything the object model needs of the host it runs on, in one place. A host implements
// it and installs it at start (installHostContract); the model calls nothing of a host but
// through it, so a program links its host, then the model, then the foundation, in that order.
class HostContract {
 public:
  virtual ~HostContract() = default;

  // The app's process.
  virtual std::shared_ptr<mac::NSApplication> sharedApplication() = 0;
  virtual std::shared_ptr<mac::NSBundle> mainBundle() = 0;
  virtual std::shared_ptr<mac::NSStoryboard> storyboardWithName(
      const std::string& name, const std::shared_ptr<mac::NSBundle>& bundle) = 0;
  // Stops the program with a message naming what is missing from the app's bundle.
  [[noreturn]] virtual void fatalPackagingError(const std::string& what) = 0;
  // The store of the app's domain that NSUserDefaults reads and writes (where its file is, and
  // how long it lives, are the host's).
  virtual DefaultsStore& appDefaultsStore() = 0;
  // The app's Carbon event handlers, which last as long as its process.
  virtual EventHandlers& appEventHandlers() = 0;

  // The run loop: runs `fire` on the main run loop, in its default mode, `interval` seconds
  // from now; the loop keeps what `fire` holds (the timer) until then.
  virtual void scheduleTimer(const std::shared_ptr<mac::NSTimer>& timer, double interval,
                             std::function<void()> fire) = 0;
  // The timer will not fire again; what the loop keeps for it may go now.
  virtual void cancelTimer(mac::NSTimer& timer) = 0;

  // Windows, whose place on screen is the host's.
  virtual std::shared_ptr<mac::NSWindow> makeWindow() = 0;
  // The object as a window, or nullptr when it is none.
  virtual std::shared_ptr<mac::NSWindow> windowFromObject(const mac::Id& object) = 0;
  virtual void setWindowTitle(mac::NSWindow& window, const std::string& title) = 0;
  virtual void setWindowContentView(mac::NSWindow& window,
                                    const std::shared_ptr<mac::NSView>& view) = 0;
  virtual void makeWindowKeyAndOrderFront(mac::NSWindow& window, const mac::Id& sender) = 0;
  virtual void closeWindow(mac::NSWindow& window) = 0;
  // The host's own closing of a shown popover (its window goes).
  virtual void closePopover(mac::NSPopover& popover) = 0;

  // The pixel size of a bitmap.
  virtual mac::NSSize imagePixelSize(const mac::CGImageRef& image) = 0;

  // Animation over the host's clock: an animatable property of `target` has just changed from
  // `from`. It animates when an animation group is open and either allows implicit animation
  // or the change comes through an animator proxy, between enterAnimator and leaveAnimator.
  virtual void noteAnimatableChange(mac::NSObject& target, const std::string& property,
                                    AnimatedValue from) = 0;
  virtual void enterAnimator() = 0;
  virtual void leaveAnimator() = 0;

  // Shows the status item's menu under its button and tracks it; returns once it has closed.
  virtual void popUpStatusItemMenu(mac::NSStatusBarButton& button,
                                   const std::shared_ptr<mac::NSMenu>& menu) = 0;
  // Shows the panel and returns once the user has answered, with what they chose; nothing when
  // they cancelled.
  virtual std::optional<mac::NSURL> runOpenPanel(mac::NSOpenPanel& panel) = 0;
  // A new handle on the session's login items, where the host keeps them.
  virtual mac::LSSharedFileListRef makeSessionLoginItems() = 0;
  // The URL an entry of one of its snapshots points to; nothing when the entry does not
  // resolve or is none of its entries.
  virtual std::optional<mac::NSURL> resolveLoginItem(const mac::LSSharedFileListItemRef& item) = 0;

  // Reports a window, view, layer or alert call (`call` names it, as in
  // "-[NSView addSubview:]") made off the main thread, as AppKit's checker does; a host that
  // does not check does nothing.
  virtual void checkMainThread(const char* call) = 0;
};

// Makes `contract` the one the model calls from now on; it must outlive those calls.
void installHostContract(HostContract& contract);

// The installed contract. Before a host has installed one, the program stops with a message
// saying so.
HostContract& hostContract();

// The installed contract, or nullptr before a host has installed one.
HostContract* installedHostContract();

}  // namespace model
