/*
 * Drives global shortcuts end to end on an X server. A test grabs a key combination under an id,
 * types it with synthetic input, then pumps the connection until the callback has recorded the
 * presses and releases it expects. That record is not cleared within a test, so a later
 * expectation lists the earlier entries again. Further clients on the same session hold or request
 * the same combinations, which shows what a grab denies them and what a release gives back.
 */
#include "platform/desktop/x11/global_shortcuts.h"

// GoogleTest before Xlib, whose macros (None, Bool) clash with names of GoogleTest.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <utility>
#include <vector>

#include "platform/carbon_keys.h"
#include "platform/desktop/x11/key_map.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "tests/platform/desktop/x11/event_pump.h"
#include "tests/platform/desktop/x11/x11_test_support.h"

using x11::GrabStatus;

namespace {

using Heard = std::vector<std::pair<x11::ShortcutId, bool>>;

// The order of the members matters: the connection needs the session, and the callback writes to
// heard, so both exist before the shortcuts and are destroyed after them. The callback keeps a
// pointer to this object, so it must stay where it was built.
struct Shortcuts {
  DesktopSession session{{.tray = false}};
  std::unique_ptr<x11::Connection> connection = connectTo(session);
  Heard heard;
  std::unique_ptr<x11::GlobalShortcuts> shortcuts = x11::createGlobalShortcuts(
      *connection, [this](x11::ShortcutId id, bool pressed) { heard.emplace_back(id, pressed); });

  // Waits for as many entries as expected, then compares the whole record, order included. It
  // returns as soon as the count is reached, so a test that nothing further comes has to pump for
  // a while itself.
  bool hears(const Heard& expected) {
    return pumpUntil(*connection, [&] { return heard.size() >= expected.size(); }) &&
           heard == expected;
  }
};

const std::uint32_t kControlCommand = mac::controlKey | mac::cmdKey;

}  // namespace

// Whatever the lock keys, a press of the combination comes as pressed then released.
TEST(X11GlobalShortcuts, APressComesAsPressedThenReleasedWithLockKeysOnOrOff) {
  Shortcuts world;
  ASSERT_EQ(x11::grabShortcut(*world.shortcuts, 7, mac::kVK_ANSI_P, kControlCommand),
            GrabStatus::Grabbed);
  ASSERT_TRUE(x11::typeKeyCombination(*world.connection, mac::kVK_ANSI_P, kControlCommand));
  EXPECT_TRUE(world.hears({{7, true}, {7, false}}));

  // Caps lock on during the press.
  ASSERT_TRUE(x11::typeKeyCombination(*world.connection, mac::kVK_ANSI_P,
                                      kControlCommand | mac::alphaLock));
  // The second pair is what this press added; the first is still there from the press without caps
  // lock.
  EXPECT_TRUE(world.hears({{7, true}, {7, false}, {7, true}, {7, false}}));

  // Num lock on.
  unsigned numLock = XKeysymToKeycode(world.connection->display, XK_Num_Lock);
  // Without a modifier bit bound to Num Lock, the presses below would carry no extra modifier and
  // prove nothing.
  ASSERT_NE(x11::numLockMask(*world.connection), 0u);
  // Num Lock toggles, so one press and release leaves it on for the combination typed next.
  x11::pressKeycode(*world.connection, numLock, true);
  x11::pressKeycode(*world.connection, numLock, false);
  ASSERT_TRUE(x11::typeKeyCombination(*world.connection, mac::kVK_ANSI_P, kControlCommand));
  EXPECT_TRUE(world.hears({{7, true}, {7, false}, {7, true}, {7, false}, {7, true}, {7, false}}));
}

// With the keyboard focus in one of the app's own windows, which takes key presses, the
// shortcut's press and release still come as the shortcut's, not as that window's keys.
TEST(X11GlobalShortcuts, APressComesWhileTheFocusIsInTheAppsOwnWindow) {
  Shortcuts world;
  ::Display* display = world.connection->display;
  ::Window window = XCreateSimpleWindow(display, world.connection->root, 10, 10, 100, 100, 0, 0, 0);
  // The window asks for key events, so it competes with the grab for them.
  XSelectInput(display, window, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
  XMapWindow(display, window);
  // The focus can go only to a viewable window, so the server handles the map request before the
  // focus is set.
  XSync(display, False);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  ASSERT_EQ(x11::grabShortcut(*world.shortcuts, 4, mac::kVK_ANSI_P, kControlCommand),
            GrabStatus::Grabbed);
  // Three presses in a row show that the first does not disturb the following ones: six entries,
  // each press followed by its own release.
  for (int press = 0; press < 3; ++press)
    ASSERT_TRUE(x11::typeKeyCombination(*world.connection, mac::kVK_ANSI_P, kControlCommand));
  EXPECT_TRUE(world.hears({{4, true}, {4, false}, {4, true}, {4, false}, {4, true}, {4, false}}));
  XDestroyWindow(display, window);
}

TEST(X11GlobalShortcuts, TheReleaseComesWhenTheKeyGoesUpAfterItsModifiers) {
  Shortcuts world;
  ASSERT_EQ(x11::grabShortcut(*world.shortcuts, 1, mac::kVK_F5, mac::optionKey),
            GrabStatus::Grabbed);
  // Synthetic input takes key codes, which depend on the server's keyboard map, so they are looked
  // up by symbol.
  auto code = [&](unsigned long keysym) {
    return unsigned(XKeysymToKeycode(world.connection->display, keysym));
  };
  x11::pressKeycode(*world.connection, code(XK_Alt_L), true);
  x11::pressKeycode(*world.connection, code(XK_F5), true);
  // The modifier goes up first, so the state at the release of F5 no longer matches the grabbed
  // combination. The shortcut must still count as pressed here, and end only with the key itself.
  x11::pressKeycode(*world.connection, code(XK_Alt_L), false);
  EXPECT_TRUE(world.hears({{1, true}}));
  x11::pressKeycode(*world.connection, code(XK_F5), false);
  EXPECT_TRUE(world.hears({{1, true}, {1, false}}));
}

TEST(X11GlobalShortcuts, OnlyTheExactCombinationCountsAndAReleasedOneIsFree) {
  Shortcuts world;
  ASSERT_EQ(x11::grabShortcut(*world.shortcuts, 1, mac::kVK_ANSI_P, kControlCommand),
            GrabStatus::Grabbed);
  ASSERT_EQ(x11::grabShortcut(*world.shortcuts, 2, mac::kVK_ANSI_M, mac::shiftKey | mac::cmdKey),
            GrabStatus::Grabbed);
  // An extra Shift makes it another combination. It is typed before the M one, so a wrong match
  // would stand as an entry of id 1 ahead of the two expected below.
  x11::typeKeyCombination(*world.connection, mac::kVK_ANSI_P,
                          kControlCommand | mac::shiftKey);  // not it
  x11::typeKeyCombination(*world.connection, mac::kVK_ANSI_M, mac::shiftKey | mac::cmdKey);
  EXPECT_TRUE(world.hears({{2, true}, {2, false}}));

  x11::releaseShortcut(*world.shortcuts, 2);
  x11::typeKeyCombination(*world.connection, mac::kVK_ANSI_M, mac::shiftKey | mac::cmdKey);
  // There is no event to wait for when nothing should come, so the connection is pumped for a
  // fixed time in which a stray press would show. The count stays at the 2 entries from before the
  // release.
  pumpFor(*world.connection, std::chrono::milliseconds(100));
  EXPECT_EQ(world.heard.size(), 2u);
  // Another client can now have it.
  auto other = connectTo(world.session);
  // This client only tries the grab and types nothing, so it needs no callback.
  auto theirs = x11::createGlobalShortcuts(*other, nullptr);
  EXPECT_EQ(x11::grabShortcut(*theirs, 1, mac::kVK_ANSI_M, mac::shiftKey | mac::cmdKey),
            GrabStatus::Grabbed);
}

TEST(X11GlobalShortcuts, ACombinationAlreadyHeldIsRefusedAndTheHolderKeepsIt) {
  Shortcuts world;
  // X refuses a key grab only when another client holds it, so the holder needs a connection of
  // its own.
  auto other = connectTo(world.session);
  Heard theirPresses;
  auto theirs = x11::createGlobalShortcuts(
      *other, [&](x11::ShortcutId id, bool pressed) { theirPresses.emplace_back(id, pressed); });
  ASSERT_EQ(x11::grabShortcut(*theirs, 1, mac::kVK_ANSI_P, kControlCommand), GrabStatus::Grabbed);
  // Requests on two connections have no order between them. The sync makes sure that the server
  // has this grab before the other client tries for it.
  x11::sync(*other);

  // The rows run in order and build on each other: the second Q is refused because the row before
  // it took the combination. X itself would let one client grab the same key twice, so that
  // refusal must come from the shortcuts' own bookkeeping.
  struct Case {
    std::uint32_t key;
    std::uint32_t modifiers;
    GrabStatus status;
  } cases[] = {
      {mac::kVK_ANSI_P, kControlCommand, GrabStatus::Refused},  // another client holds it
      {mac::kVK_ANSI_P, kControlCommand | mac::alphaLock,
       GrabStatus::Refused},  // caps lock is no difference
      {mac::kVK_ANSI_Q, kControlCommand, GrabStatus::Grabbed},
      {mac::kVK_ANSI_Q, kControlCommand, GrabStatus::Refused},       // the app holds it already
      {mac::kVK_Function, kControlCommand, GrabStatus::UnknownKey},  // no such key on X
      {0x0A, 0, GrabStatus::UnknownKey},                             // a code that names no key
  };
  // Every attempt gets a fresh id, 10 to 15, so a refusal is due to the combination and not to an
  // id in use.
  x11::ShortcutId id = 10;
  for (const auto& c : cases)
    EXPECT_EQ(x11::grabShortcut(*world.shortcuts, id++, c.key, c.modifiers), c.status)
        << "key " << c.key << " modifiers " << c.modifiers;

  // The refusal took nothing from the holder.
  x11::typeKeyCombination(*world.connection, mac::kVK_ANSI_P, kControlCommand);
  EXPECT_TRUE(pumpUntil(*other, [&] { return theirPresses.size() == 2; }));
  // The refused client's own connection is pumped too, since a press wrongly sent to it would
  // otherwise go unseen.
  pumpFor(*world.connection, std::chrono::milliseconds(50));
  EXPECT_TRUE(world.heard.empty());
}

// After a new keyboard map (another layout) the shortcut follows its key's symbol.
TEST(X11GlobalShortcuts, AShortcutFollowsItsKeyToItsPlaceInANewKeyboardMap) {
  Shortcuts world;
  ASSERT_EQ(x11::grabShortcut(*world.shortcuts, 3, mac::kVK_ANSI_P, kControlCommand),
            GrabStatus::Grabbed);
  ::Display* display = world.session.connection();
  unsigned oldPlace = XKeysymToKeycode(display, XK_p);
  int first = 0;
  int last = 0;
  XDisplayKeycodes(display, &first, &last);
  int perKeycode = 0;
  // The map is one flat array with perKeycode symbols for each key code, starting at first. With 4
  // symbols per code, those of code first + 2 begin at index 8.
  KeySym* map = XGetKeyboardMapping(display, first, last - first + 1, &perKeycode);
  // The p moves to a key code that typed nothing; its old key now types a q.
  int newPlace = last;
  while (newPlace > first && map[(newPlace - first) * perKeycode] != NoSymbol) --newPlace;
  XFree(map);
  // Two symbols for each key: the plain one and the one with Shift.
  KeySym p[] = {XK_p, XK_P};
  KeySym q[] = {XK_q, XK_Q};
  XChangeKeyboardMapping(display, newPlace, 2, p, 1);
  XChangeKeyboardMapping(display, int(oldPlace), 2, q, 1);
  XSync(display, False);
  // The client learns of the new map through an event, so its grab moves only some time after the
  // change. Typing waits until the grab recorded under id 3 names the new key code.
  ASSERT_TRUE(pumpUntil(*world.connection, [&] {
    return world.shortcuts->grabs.at(3).keycode == unsigned(newPlace);
  }));

  x11::typeKeyCombination(*world.connection, mac::kVK_ANSI_P, kControlCommand);
  EXPECT_TRUE(world.hears({{3, true}, {3, false}}));
  // Its old key is free again.
  auto other = connectTo(world.session);
  auto theirs = x11::createGlobalShortcuts(*other, nullptr);
  EXPECT_EQ(x11::grabShortcut(*theirs, 1, mac::kVK_ANSI_Q, kControlCommand), GrabStatus::Grabbed);
}
