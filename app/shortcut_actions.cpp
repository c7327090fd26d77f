#include "app/shortcut_actions.h"

#include <memory>

#include "common/app_delegate.h"
#include "common/globals.h"
#include "hotkeys/hot_key.h"
#include "hotkeys/key_combo.h"
#include "platform/diagnostics.h"
#include "platform/run_loop.h"
#include "presentation/view_controller.h"

using namespace mac;

namespace {

// Turns the shortcut in the working pair into a live hotkey in `field`. The new hotkey registers
// before the old one is released, which unregisters the old combination.
void registerShortcut(std::shared_ptr<HotKey>& field, void (*action)()) {
  field = HotKey::make(KeyCombo(currentRecordingKey(), currentRecordingFlags()));
  field->keyDownHandler = action;
}

}  // namespace

void AppDelegate::register_ToggleApp(const Id&) {
  registerShortcut(hotKeyToggleApp, onToggleAppShortcut);
}

void AppDelegate::register_MuteMic(const Id&) {
  registerShortcut(hotKeyMuteMic, onMuteMicShortcut);
}

void AppDelegate::unregister_ToggleApp(const Id&) {
  hotKeyToggleApp.reset();
}

void AppDelegate::unregister_MuteMic(const Id&) {
  hotKeyMuteMic.reset();
}

void onToggleAppShortcut() {
  writeLine("Pressed at " + currentDateDescription());
  mainViewController()->togglePresentationMode();
}
