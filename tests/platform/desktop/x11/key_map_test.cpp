#include "platform/desktop/x11/key_map.h"

// GoogleTest before Xlib, whose macros (None, Bool) clash with names of GoogleTest.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/carbon_keys.h"
#include "tests/platform/desktop/x11/x11_test_support.h"

TEST(X11KeyMap, CarbonModifiersAreXModifiersBothWays) {
  struct Case {
    std::uint32_t carbon;
    x11::ModifierState x;
  } cases[] = {
      {0, 0},
      {mac::controlKey, ControlMask},
      {mac::optionKey, Mod1Mask},
      {mac::cmdKey, Mod4Mask},
      {mac::shiftKey, ShiftMask},
      {mac::alphaLock, LockMask},
      {mac::controlKey | mac::cmdKey, ControlMask | Mod4Mask},
      {mac::controlKey | mac::optionKey | mac::cmdKey | mac::shiftKey,
       ControlMask | Mod1Mask | Mod4Mask | ShiftMask},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(x11::xModifiersForCarbon(c.carbon), c.x) << c.carbon;
    EXPECT_EQ(x11::carbonModifiersForX(c.x), c.carbon) << c.x;
  }
  // Num lock and the mouse buttons are no part of a Mac combination.
  EXPECT_EQ(x11::carbonModifiersForX(Mod2Mask | Button1Mask | ControlMask), mac::controlKey);
}

TEST(X11KeyMap, SymbolsOfMacKeys) {
  struct Case {
    std::uint32_t mac;
    unsigned long keysym;
  } cases[] = {
      {mac::kVK_ANSI_A, XK_a},
      {mac::kVK_ANSI_P, XK_p},
      {mac::kVK_ANSI_1, XK_1},
      {mac::kVK_Delete, XK_BackSpace},
      {mac::kVK_ForwardDelete, XK_Delete},
      {mac::kVK_Return, XK_Return},
      {mac::kVK_ANSI_KeypadEnter, XK_KP_Enter},
      {mac::kVK_F5, XK_F5},
      {mac::kVK_ANSI_Comma, XK_comma},
      {mac::kVK_Command, XK_Super_L},
      {mac::kVK_Option, XK_Alt_L},
      {mac::kVK_PageUp, XK_Prior},
      {mac::kVK_ANSI_Keypad7, XK_KP_7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(x11::keysymForMacKeyCode(c.mac), c.keysym) << c.mac;
    EXPECT_EQ(x11::macKeyCodeForKeysym(c.keysym), c.mac) << c.keysym;
  }
  EXPECT_EQ(x11::keysymForMacKeyCode(mac::kVK_Function), std::nullopt);
  EXPECT_EQ(x11::keysymForMacKeyCode(0x0A), std::nullopt);
}

// Through a real keyboard map and back: each Mac key that the keyboard has is found again from
// its key code (the keypad's digits included, which sit on the map's second level).
TEST(X11KeyMap, EveryMacKeyOnTheDisplaysKeyboardComesBackFromItsKeyCode) {
  DesktopSession session({.windowManager = false, .tray = false});
  auto connection = connectTo(session);
  int found = 0;
  for (std::uint32_t mac = 0; mac < 0x80; ++mac) {
    unsigned keycode = x11::keycodeForMacKeyCode(*connection, mac);
    if (keycode == 0) continue;
    ++found;
    EXPECT_EQ(x11::macKeyCodeForKeycode(*connection, keycode), mac) << "Mac key " << mac;
  }
  EXPECT_GT(found, 100);  // a US keyboard has nearly all of them
  EXPECT_NE(x11::keycodeForMacKeyCode(*connection, mac::kVK_ANSI_Keypad5), 0u);
}
