#include "platform/model/key_window.h"

#include "platform/model/application.h"

void model::resignKeyWindow(mac::NSWindow& window) {
  auto& keyWindow =
      mac::NSApplication::State::of(*mac::NSApplication::sharedApplication()).keyWindow;
  if (keyWindow.lock().get() == &window) keyWindow.reset();
}
