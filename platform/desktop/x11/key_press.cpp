#include "platform/desktop/x11/key_press.h"

#include <optional>
#include <string>

#include "platform/application.h"
#include "platform/carbon_keys.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/key_map.h"
#include "platform/event.h"
#include "platform/model/application.h"
#include "platform/window.h"

using namespace mac;

namespace desktop {
namespace {

// What AppKit gives for a key whose X symbol is no character of its own: the function keys'
// private-use characters, the control characters of Return, Tab, Escape and Delete, and the
// keypad's characters whatever Num Lock says (a Mac's keypad has no Num Lock).
struct MacKey {
  std::uint32_t code;
  const char* characters;
  NSEventModifierFlags flags;  // the function and numeric-pad flags the key sets
};

constexpr NSEventModifierFlags kFunction = NSEventModifierFlagFunction;
constexpr NSEventModifierFlags kKeypad = NSEventModifierFlagNumericPad;

// clang-format off
constexpr MacKey kMacKeys[] = {
    {kVK_Return, "\r", 0}, {kVK_Tab, "\t", 0}, {kVK_Escape, "\x1b", 0},
    {kVK_Delete, "\x7f", 0},
    {kVK_PageUp, "\uF72C", kFunction}, {kVK_PageDown, "\uF72D", kFunction},
    {kVK_Home, "\uF729", kFunction}, {kVK_End, "\uF72B", kFunction},
    {kVK_ForwardDelete, "\uF728", kFunction}, {kVK_Help, "\uF746", kFunction},
    {kVK_UpArrow, "\uF700", kFunction | kKeypad}, {kVK_DownArrow, "\uF701", kFunction | kKeypad},
    {kVK_LeftArrow, "\uF702", kFunction | kKeypad},
    {kVK_RightArrow, "\uF703", kFunction | kKeypad},
    {kVK_F1, "\uF704", kFunction}, {kVK_F2, "\uF705", kFunction}, {kVK_F3, "\uF706", kFunction},
    {kVK_F4, "\uF707", kFunction}, {kVK_F5, "\uF708", kFunction}, {kVK_F6, "\uF709", kFunction},
    {kVK_F7, "\uF70A", kFunction}, {kVK_F8, "\uF70B", kFunction}, {kVK_F9, "\uF70C", kFunction},
    {kVK_F10, "\uF70D", kFunction}, {kVK_F11, "\uF70E", kFunction},
    {kVK_F12, "\uF70F", kFunction}, {kVK_F13, "\uF710", kFunction},
    {kVK_F14, "\uF711", kFunction}, {kVK_F15, "\uF712", kFunction},
    {kVK_F16, "\uF713", kFunction}, {kVK_F17, "\uF714", kFunction},
    {kVK_F18, "\uF715", kFunction}, {kVK_F19, "\uF716", kFunction},
    {kVK_F20, "\uF717", kFunction},
    {kVK_ANSI_Keypad0, "0", kKeypad}, {kVK_ANSI_Keypad1, "1", kKeypad},
    {kVK_ANSI_Keypad2, "2", kKeypad}, {kVK_ANSI_Keypad3, "3", kKeypad},
    {kVK_ANSI_Keypad4, "4", kKeypad}, {kVK_ANSI_Keypad5, "5", kKeypad},
    {kVK_ANSI_Keypad6, "6", kKeypad}, {kVK_ANSI_Keypad7, "7", kKeypad},
    {kVK_ANSI_Keypad8, "8", kKeypad}, {kVK_ANSI_Keypad9, "9", kKeypad},
    {kVK_ANSI_KeypadClear, "\uF739", kKeypad}, {kVK_ANSI_KeypadDecimal, ".", kKeypad},
    {kVK_ANSI_KeypadDivide, "/", kKeypad}, {kVK_ANSI_KeypadEnter, "\x03", kKeypad},
    {kVK_ANSI_KeypadEquals, "=", kKeypad}, {kVK_ANSI_KeypadMinus, "-", kKeypad},
    {kVK_ANSI_KeypadMultiply, "*", kKeypad}, {kVK_ANSI_KeypadPlus, "+", kKeypad},
    // The volume keys type nothing.
    {kVK_VolumeUp, "", 0}, {kVK_VolumeDown, "", 0}, {kVK_Mute, "", 0},
};
// clang-format on

const MacKey* macKey(std::uint32_t code) {
  for (const MacKey& key : kMacKeys)
    if (key.code == code) return &key;
  return nullptr;
}

// What the key types with shift alone, as charactersIgnoringModifiers has it.
std::string charactersIgnoringModifiers(const x11::KeyEvent& key, std::uint32_t macCode,
                                        NSEventModifierFlags flags) {
  const MacKey* fixed = macKey(macCode);
  if (!fixed) return key.shiftedText;
  if (macCode == kVK_Tab && (flags & NSEventModifierFlagShift)) return "\x19";  // back tab
  return fixed->characters;
}

}  // namespace

std::shared_ptr<NSEvent> keyDownEvent(const x11::KeyEvent& key) {
  // Modifier keys change the flags of the next key; on their own they send no key-down.
  constexpr x11::KeySymbol kFirstModifier = 0xffe1, kLastModifier = 0xffee;  // Shift_L…Hyper_R
  if (key.keysym >= kFirstModifier && key.keysym <= kLastModifier) return nullptr;
  auto code = x11::macKeyCodeForKeycode(x11::Host::current().connection(), key.keycode);
  if (!code) return nullptr;
  NSEventModifierFlags flags = macModifierFlags(key.modifiers);
  if (const MacKey* fixed = macKey(*code)) flags |= fixed->flags;
  return std::make_shared<NSEvent>(NSEventType::KeyDown, flags, static_cast<std::uint16_t>(*code),
                                   charactersIgnoringModifiers(key, *code, flags));
}

void sendKeyDown(const x11::KeyEvent& key) {
  auto window = NSApplication::sharedApplication()->keyWindow();
  if (!window) return;
  auto event = keyDownEvent(key);
  if (event) model::handleEvent(event, [&] { window->keyDown(event); });
}

}  // namespace desktop
