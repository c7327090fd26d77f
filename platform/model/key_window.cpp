/*
 * Clears the application's key window only when it is the given window, so another key window
 * keeps its place.
 */
#include "platform/model/key_window.h"

#include "platform/model/application.h"
#include "platform/model/host_contract.h"

void model::resignKeyWindow(mac::NSWindow& window) {
  auto& keyWindow =
      mac::NSApplication::State::of(*model::hostContract().sharedApplication()).keyWindow;
  if (keyWindow.lock().get() == &window) keyWindow.reset();
}
