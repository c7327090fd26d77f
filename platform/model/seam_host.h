#pragma once

#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/bundle.h"
#include "platform/cg_image.h"
#include "platform/diagnostics.h"
#include "platform/model/host_contract.h"
#include "platform/popover.h"
#include "platform/storyboard.h"
#include "platform/window.h"

namespace model {

// The contract of a host that defines the seam itself (the simulated Mac, the Linux desktop).
// The entries that are its own seam calls are answered here, inline on purpose: they compile
// into the host, so the model never refers to a host's definitions. The others are declared
// here once and defined by the one host a program links, each beside the part of the host it
// belongs to (the timers with its run loop, the menu with its status bar, and so on); the host
// keeps one instance and installs it when it starts.
//
// The first entry declared out of line is the class's key function: the object that defines it
// holds the table of entries, which refers to every entry. So it is one that a host defines in
// its topmost part (the desktop's X11 part), for the host's archives to link in plain order.
class SeamHost final : public HostContract {
 public:
  EventHandlers& appEventHandlers() override;
  DefaultsStore& appDefaultsStore() override;
  void scheduleTimer(const std::shared_ptr<mac::NSTimer>& timer, double interval,
                     std::function<void()> fire) override;
  void cancelTimer(mac::NSTimer& timer) override;
  void noteAnimatableChange(mac::NSObject& target, const std::string& property,
                            AnimatedValue from) override;
  void enterAnimator() override;
  void leaveAnimator() override;
  void popUpStatusItemMenu(mac::NSStatusBarButton& button,
                           const std::shared_ptr<mac::NSMenu>& menu) override;
  std::optional<mac::NSURL> runOpenPanel(mac::NSOpenPanel& panel) override;
  mac::LSSharedFileListRef makeSessionLoginItems() override;
  std::optional<mac::NSURL> resolveLoginItem(const mac::LSSharedFileListItemRef& item) override;
  void checkMainThread(const char* call) override;

  std::shared_ptr<mac::NSApplication> sharedApplication() override {
    return mac::NSApplication::sharedApplication();
  }
  std::shared_ptr<mac::NSBundle> mainBundle() override { return mac::NSBundle::mainBundle(); }
  std::shared_ptr<mac::NSStoryboard> storyboardWithName(
      const std::string& name, const std::shared_ptr<mac::NSBundle>& bundle) override {
    return mac::NSStoryboard::storyboardWithName(name, bundle);
  }
  [[noreturn]] void fatalPackagingError(const std::string& what) override {
    mac::fatalPackagingError(what);
  }
  std::shared_ptr<mac::NSWindow> makeWindow() override { return std::make_shared<mac::NSWindow>(); }
  std::shared_ptr<mac::NSWindow> windowFromObject(const mac::Id& object) override {
    return std::dynamic_pointer_cast<mac::NSWindow>(object);
  }
  void setWindowTitle(mac::NSWindow& window, const std::string& title) override {
    window.setTitle(title);
  }
  void setWindowContentView(mac::NSWindow& window,
                            const std::shared_ptr<mac::NSView>& view) override {
    window.setContentView(view);
  }
  void makeWindowKeyAndOrderFront(mac::NSWindow& window, const mac::Id& sender) override {
    window.makeKeyAndOrderFront(sender);
  }
  void closeWindow(mac::NSWindow& window) override { window.close(); }
  void closePopover(mac::NSPopover& popover) override { popover.performClose(nullptr); }
  mac::NSSize imagePixelSize(const mac::CGImageRef& image) override {
    return {static_cast<mac::CGFloat>(mac::CGImageGetWidth(image)),
            static_cast<mac::CGFloat>(mac::CGImageGetHeight(image))};
  }
};

}  // namespace model
