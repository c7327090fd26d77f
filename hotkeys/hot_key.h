#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "hotkeys/key.h"
#include "hotkeys/key_combo.h"
#include "platform/event_modifier_flags.h"
#include "platform/uuid.h"

// One system-wide shortcut. Making it registers its combination at once; it stays registered
// as long as somebody holds the object, and its destruction unregisters it.
class HotKey : public std::enable_shared_from_this<HotKey> {
 public:
  // Run when the combination is pressed or released; empty: none.
  using Handler = std::function<void()>;

  // The object comes back whether or not the system accepted the combination.
  static std::shared_ptr<HotKey> make(KeyCombo keyCombo, Handler keyDownHandler = nullptr,
                                      Handler keyUpHandler = nullptr);
  static std::shared_ptr<HotKey> make(std::uint32_t carbonKeyCode, std::uint32_t carbonModifiers,
                                      Handler keyDownHandler = nullptr,
                                      Handler keyUpHandler = nullptr);
  static std::shared_ptr<HotKey> make(Key key, mac::NSEventModifierFlags modifiers,
                                      Handler keyDownHandler = nullptr,
                                      Handler keyUpHandler = nullptr);

  ~HotKey();
  HotKey(const HotKey&) = delete;
  HotKey& operator=(const HotKey&) = delete;

  const mac::UUID identifier;
  const KeyCombo keyCombo;
  // Each event uses the handler current at that moment.
  Handler keyDownHandler;
  Handler keyUpHandler;

  bool isPaused() const { return isPaused_; }
  // Pausing unregisters the combination; resuming registers it again, under a new id.
  void setIsPaused(bool isPaused);

 private:
  HotKey(KeyCombo keyCombo, Handler keyDownHandler, Handler keyUpHandler);

  bool isPaused_ = false;
};
