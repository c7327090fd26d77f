#pragma once

#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/bundle.h"
#include "platform/cg_image.h"
#include "platform/diagnostics.h"
#include "platform/model/host_contract.h"
#include "platform/storyboard.h"
#include "platform/window.h"

namespace model {

// The entries of the contract that a host defining the seam itself answers with its own seam
// calls. Inline on purpose: each is compiled into the host that derives from this, so the
// model never refers to a host's definitions.
class SeamHost : public HostContract {
 public:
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
  mac::NSSize imagePixelSize(const mac::CGImageRef& image) override {
    return {static_cast<mac::CGFloat>(mac::CGImageGetWidth(image)),
            static_cast<mac::CGFloat>(mac::CGImageGetHeight(image))};
  }
};

}  // namespace model
