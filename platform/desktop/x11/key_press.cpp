#include "platform/desktop/x11/key_press.h"

#include "platform/application.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/key_map.h"
#include "platform/event.h"
#include "platform/model/application.h"
#include "platform/window.h"

using namespace mac;

namespace desktop {

std::shared_ptr<NSEvent> keyDownEvent(const x11::KeyEvent& key) {
  // Modifier keys change the flags of the next key; on their own they send no key-down.
  constexpr x11::KeySymbol kFirstModifier = 0xffe1, kLastModifier = 0xffee;  // Shift_L…Hyper_R
  if (key.keysym >= kFirstModifier && key.keysym <= kLastModifier) return nullptr;
  auto code = x11::macKeyCodeForKeycode(x11::Host::current().connection(), key.keycode);
  if (!code) return nullptr;
  // What the key types with shift alone: a printable key symbol is its own character.
  std::string characters = key.text;
  if (key.keysym >= 0x20 && key.keysym <= 0x7e) characters = std::string(1, char(key.keysym));
  return std::make_shared<NSEvent>(NSEventType::KeyDown, macModifierFlags(key.modifiers),
                                   static_cast<std::uint16_t>(*code), characters);
}

void sendKeyDown(const x11::KeyEvent& key) {
  auto window = NSApplication::sharedApplication()->keyWindow();
  if (!window) return;
  auto event = keyDownEvent(key);
  if (event) model::handleEvent(event, [&] { window->keyDown(event); });
}

}  // namespace desktop
