#include "preferences/preferences_window_controller.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/settings_keys.h"
#include "hotkeys/modifier_flags.h"
#include "platform/alert.h"
#include "platform/carbon_keys.h"
#include "platform/diagnostics.h"
#include "platform/user_defaults.h"
#include "preferences/general_vc.h"
#include "preferences/recorded_shortcut.h"

using namespace mac;

namespace {

// Only these count as modifiers of a shortcut.
constexpr NSEventModifierFlags kShortcutModifiers =
    NSEventModifierFlagShift | NSEventModifierFlagControl | NSEventModifierFlagOption |
    NSEventModifierFlagCommand;

struct FunctionKey {
  std::uint32_t keyCode;
  const char* text;
};

constexpr std::array<FunctionKey, 12> kFunctionKeys{{
    {kVK_F1, "f1"},
    {kVK_F2, "f2"},
    {kVK_F3, "f3"},
    {kVK_F4, "f4"},
    {kVK_F5, "f5"},
    {kVK_F6, "f6"},
    {kVK_F7, "f7"},
    {kVK_F8, "f8"},
    {kVK_F9, "f9"},
    {kVK_F10, "f10"},
    {kVK_F11, "f11"},
    {kVK_F12, "f12"},
}};

// The keys the system and every app keep for themselves with Command alone ("z" appears twice).
constexpr std::array<std::string_view, 15> kRefusedWithCommandAlone{
    "c", "v", "z", "f", ",", "h", "q", "n", "z", "a", "x", "\r", "m", "-", "+"};

std::optional<std::string> functionKeyText(std::uint16_t keyCode) {
  for (const FunctionKey& key : kFunctionKeys) {
    if (key.keyCode == keyCode) return key.text;
  }
  return std::nullopt;
}

// The refused keys are ASCII, so ASCII case folding decides exactly whether a key is one.
std::string lowercased(std::string text) {
  for (char& character : text) {
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  }
  return text;
}

bool isRefused(NSEventModifierFlags flags, const std::string& key) {
  if ((flags & kShortcutModifiers) != NSEventModifierFlagCommand) return false;
  return std::ranges::find(kRefusedWithCommandAlone, lowercased(key)) !=
         kRefusedWithCommandAlone.end();
}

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
  // Shift with comma or period keeps the key's own character.
  std::string key = *characters;
  if (key == "<") key = ",";
  if (key == ">") key = ".";
  currentRecordingKey() = functionKeyText(event->keyCode()).value_or(key);

  if (isRefused(flags, currentRecordingKey())) {
    clearWorkingPair();
    setCapturedLabel("");
    // The capture goes on: the user simply presses another combination.
    showAlert(nullptr);
    return;
  }

  currentRecordingFlags() = flags;
  const RecordedShortcut& row = capturedShortcut();
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObject(Value(currentRecordingKey()), row.keyTextKey);
  const Value codes = modifierCodes(flags);
  setCapturedLabel(modifierGlyphs(flags) + currentRecordingKey());
  defaults->setObject(codes, row.flagsKey);
  auto delegate = appDelegate();
  ((*delegate).*row.registration)(shared_from_this());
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
