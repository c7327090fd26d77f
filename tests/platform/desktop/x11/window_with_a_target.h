#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/desktop/x11/app_windows.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/host.h"
#include "platform/window.h"
#include "tests/support/desktop_session.h"

// A window of the app's with a view at a known place, on a desktop with a window manager.
struct WindowWithATarget {
  DesktopSession session{{.tray = false}};
  std::unique_ptr<x11::Host> host = x11::Host::open(session.display().c_str());
  std::shared_ptr<mac::NSWindow> window = std::make_shared<mac::NSWindow>();
  std::shared_ptr<mac::NSView> target = std::make_shared<mac::NSView>();

  // CONTENT in the Mac's coordinates; the target at (20, 30), 40 × 20 inside it.
  explicit WindowWithATarget(mac::NSRect content) {
    window->initWithContentRect(content, mac::NSWindowStyleMaskBorderless,
                                mac::NSBackingStoreType::Buffered, false);
    window->setTitle("target window");
    auto view = std::make_shared<mac::NSView>();
    view->setFrame(mac::NSRect{{0, 0}, content.size});
    target->setFrame(mac::NSMakeRect(20, 30, 40, 20));
    view->addSubview(target);
    window->setContentView(view);
    window->makeKeyAndOrderFront(nullptr);
  }

  // Runs the app's loop until DONE, which may read what other clients change: it is asked
  // again at least every 20 ms.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = desktop::Clock::now() + std::chrono::seconds(10);
    while (!done() && desktop::Clock::now() < deadline)
      desktop::runLoopUntil(done, desktop::Clock::now() + std::chrono::milliseconds(20));
    return done();
  }
};
