#include "platform/desktop/x11/key_map.h"

// GoogleTest before Xlib, whose macros (None, Bool) clash with names of GoogleTest.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/carbon_keys.h"
#include "tests/platform/desktop/x11_test_support.h"

TEST(X11KeyMap, CarbonModifiersAreXModifiersBothWays) {
  struct Case {
    std::uint32_t carbon;
    x11::ModifierState x;
  } cases[] = {
      {0, 0},
      {controlKey, ControlMask},
      {optionKey, Mod1Mask},
      {cmdKey, Mod4Mask},
      {shiftKey, ShiftMask},
      {alphaLock, LockMask},
      {controlKey | cmdKey, ControlMask | Mod4Mask},
      {controlKey | optionKey | cmdKey | shiftKey, ControlMask | Mod1Mask | Mod4Mask | ShiftMask},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(x11::xModifiersForCarbon(c.carbon), c.x) << c.carbon;
    EXPECT_EQ(x11::carbonModifiersForX(c.x), c.carbon) << c.x;
  }
  // Num lock and the mouse buttons are no part of a Mac combination.
  EXPECT_EQ(x11::carbonModifiersForX(Mod2Mask | Button1Mask | ControlMask), controlKey);
}

TEST(X11KeyMap, SymbolsOfMacKeys) {
  struct Case {
    std::uint32_t mac;
    unsigned long keysym;
  } cases[] = {
      {kVK_ANSI_A, XK_a},
      {kVK_ANSI_P, XK_p},
      {kVK_ANSI_1, XK_1},
      {kVK_Delete, XK_BackSpace},
      {kVK_ForwardDelete, XK_Delete},
      {kVK_Return, XK_Return},
      {kVK_ANSI_KeypadEnter, XK_KP_Enter},
      {kVK_F5, XK_F5},
      {kVK_ANSI_Comma, XK_comma},
      {kVK_Command, XK_Super_L},
      {kVK_Option, XK_Alt_L},
      {kVK_PageUp, XK_Prior},
      {kVK_ANSI_Keypad7, XK_KP_7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(x11::keysymForMacKeyCode(c.mac), c.keysym) << c.mac;
    EXPECT_EQ(x11::macKeyCodeForKeysym(c.keysym), c.mac) << c.keysym;
  }
  EXPECT_EQ(x11::keysymForMacKeyCode(kVK_Function), std::nullopt);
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
  EXPECT_NE(x11::keycodeForMacKeyCode(*connection, kVK_ANSI_Keypad5), 0u);
}
