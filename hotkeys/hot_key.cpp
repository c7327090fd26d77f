/*
 * Builds shortcuts and keeps their registration in HotKeysController in step with their lifetime
 * and pause state: the make overloads funnel into the KeyCombo one, and the destructor and pausing
 * withdraw what it registered.
 */
#include "hotkeys/hot_key.h"

#include "hotkeys/hot_keys_controller.h"

using namespace mac;

HotKey::HotKey(KeyCombo keyCombo, Handler keyDownHandler, Handler keyUpHandler)
    : keyCombo(keyCombo),
      keyDownHandler(std::move(keyDownHandler)),
      keyUpHandler(std::move(keyUpHandler)) {}

std::shared_ptr<HotKey> HotKey::make(KeyCombo keyCombo, Handler keyDownHandler,
                                     Handler keyUpHandler) {
  // The registry keeps a weak reference, so the object must be shared before it registers.
  std::shared_ptr<HotKey> hotKey(
      new HotKey(keyCombo, std::move(keyDownHandler), std::move(keyUpHandler)));
  HotKeysController::register_(hotKey);
  return hotKey;
}

std::shared_ptr<HotKey> HotKey::make(std::uint32_t carbonKeyCode, std::uint32_t carbonModifiers,
                                     Handler keyDownHandler, Handler keyUpHandler) {
  return make(KeyCombo(carbonKeyCode, carbonModifiers), std::move(keyDownHandler),
              std::move(keyUpHandler));
}

std::shared_ptr<HotKey> HotKey::make(Key key, NSEventModifierFlags modifiers,
                                     Handler keyDownHandler, Handler keyUpHandler) {
  return make(KeyCombo(key, modifiers), std::move(keyDownHandler), std::move(keyUpHandler));
}

HotKey::~HotKey() {
  // By now weak references to this object have expired, so the registry finds the entry by
  // identifier. A paused hotkey has no entry left and nothing happens.
  HotKeysController::unregister(*this);
}

void HotKey::setIsPaused(bool isPaused) {
  isPaused_ = isPaused;
  if (isPaused) {
    HotKeysController::unregister(*this);
  } else {
    // Needs an owning shared_ptr, which make provides. Resuming a hotkey that is still registered
    // changes nothing, because register_ returns early.
    HotKeysController::register_(shared_from_this());
  }
}
