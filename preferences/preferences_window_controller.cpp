#include "preferences/preferences_window_controller.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/app_delegate.h"
#include "common/globals.h"
#include "common/settings_keys.h"
#include "hotkeys/hot_key.h"
#include "hotkeys/hot_keys_controller.h"
#include "hotkeys/modifier_flags.h"
#include "platform/alert.h"
#include "platform/carbon_keys.h"
#include "platform/diagnostics.h"
#include "platform/user_defaults.h"
#include "preferences/captured_key.h"
#include "preferences/general_vc.h"
#include "preferences/recorded_shortcut.h"

using namespace mac;

namespace {

// Only these count as modifiers of a shortcut.
constexpr NSEventModifierFlags kShortcutModifiers =
    NSEventModifierFlagShift | NSEventModifierFlagControl | NSEventModifierFlagOption |
    NSEventModifierFlagCommand;

// The stored form of the modifiers held: one code each, control, option, shift, command.
Value modifierCodes(NSEventModifierFlags flags) {
  std::vector<std::int64_t> codes;
  for (const ModifierCode& modifier : kModifierCodes) {
    if (flags & modifier.flag) codes.push_back(modifier.code);
  }
  return integerArray(codes);
}

void setCapturedLabel(const std::string& text) {
  auto pane = generalPane();
  if (!pane) return;
  if (auto label = ((*pane).*capturedShortcut().label).lock()) label->setStringValue(text);
}

// A row's two settings as they were before a capture stored over them.
struct StoredValues {
  std::optional<Value> keyText;
  std::optional<Value> flags;
};

void restore(const RecordedShortcut& row, const StoredValues& previous) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  const auto put = [&defaults](const char* key, const std::optional<Value>& value) {
    if (value) {
      defaults->setObject(*value, key);
    } else {
      defaults->removeObjectForKey(key);
    }
  };
  put(row.keyTextKey, previous.keyText);
  put(row.flagsKey, previous.flags);
}

// Whether the system took the hotkey's combination.
bool isLive(const std::shared_ptr<HotKey>& hotKey) {
  if (!hotKey) return false;
  const HotKeysController::HotKeyBox* box = HotKeysController::boxForHotKey(*hotKey);
  return box && box->carbonEventHotKey;
}

void clearWorkingPair() {
  currentRecordingKey() = "";
  currentRecordingFlags() = 0;
}

}  // namespace

Id preferencesWindowController::initWithCoder(NSCoder&) {
  return std::make_shared<preferencesWindowController>();
}

void preferencesWindowController::keyDown(const std::shared_ptr<NSEvent>& event) {
  writeLine(std::to_string(event->keyCode()));
  if (!isRecordingShortcut()) {
    NSWindowController::keyDown(event);
    return;
  }
  // Escape does not cancel a capture.
  if (event->keyCode() == kVK_Escape) writeLine("ESC");
  const NSEventModifierFlags flags = event->modifierFlags();
  if (!(flags & kShortcutModifiers)) return;
  const auto& characters = event->charactersIgnoringModifiers();
  if (!characters || characters->empty()) return;
  const std::optional<CapturedKey> key = capturedKey(event->keyCode(), *characters);
  if (!key || isReservedCombination(flags, key->key, *characters)) {
    clearWorkingPair();
    setCapturedLabel("");
    // The capture goes on: the user simply presses another combination.
    showAlert(nullptr);
    return;
  }
  currentRecordingKey() = key->text;
  currentRecordingFlags() = flags;

  const RecordedShortcut& row = capturedShortcut();
  auto defaults = NSUserDefaults::standardUserDefaults();
  const StoredValues previous{defaults->objectForKey(row.keyTextKey),
                              defaults->objectForKey(row.flagsKey)};
  defaults->setObject(Value(currentRecordingKey()), row.keyTextKey);
  const Value codes = modifierCodes(flags);
  setCapturedLabel(modifierGlyphs(flags) + currentRecordingKey());
  defaults->setObject(codes, row.flagsKey);
  auto delegate = appDelegate();
  ((*delegate).*row.registration)(shared_from_this());
  if (!isLive(delegate.get()->*row.hotKey)) {
    // The system refused it, and the alert is up: the row keeps capturing, and what is stored
    // is again the shortcut that worked before.
    delegate.get()->*row.hotKey = nullptr;
    restore(row, previous);
    return;
  }
  if (auto pane = generalPane()) pane->finishRecording();

  if (currentRecordingKey() == "r") writeLine("CMD + r");
  if (currentRecordingKey() == ",") writeLine("CMD + ,");
  if (currentRecordingKey() == "/") writeLine("CMD + /");
}

void preferencesWindowController::showKeyCombinationAlert() {
  clearWorkingPair();
  setCapturedLabel("");
  // Only a pane that had loaded before the refusal captures anew (the sheet loads the window
  // and its pane): a refusal at launch, before the preferences were ever shown, must not start
  // a capture in a window nobody sees, which would drop the toggle shortcut's hotkey.
  showAlert([self = self_ptr(this), pane = generalPane()] {
    clearWorkingPair();
    if (!pane) return;
    setCapturedLabel("");
    ((*pane).*capturedShortcut().record)(self);
  });
}

void preferencesWindowController::showAlert(std::function<void()> whenDismissed) {
  auto alert = std::make_shared<NSAlert>();
  alert->setAlertStyle(NSAlertStyle::Informational);
  alert->setMessageText("Please use a different key combination.");
  alert->addButtonWithTitle("OK");
  alert->beginSheetModalForWindow(window(), [whenDismissed](NSModalResponse) {
    if (whenDismissed) whenDismissed();
  });
}
