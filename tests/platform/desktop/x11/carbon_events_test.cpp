/*
 * Types key combinations on the session's keyboard and checks what a hot key handler hears and
 * which registrations are refused. Each test builds a Desktop, which empties the shared list of
 * heard events and installs the handler. The tests then register a combination, type it and turn
 * the host's loop until the list has grown as expected. Typing alone adds nothing to the list: the
 * events are taken in while the loop runs.
 */
#include "platform/carbon_events.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/carbon_keys.h"
#include "platform/desktop/x11/global_shortcuts.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "tests/platform/desktop/x11/x11_test_support.h"

using namespace mac;
using namespace std::chrono_literals;

namespace {

struct Heard {
  UInt32 kind;
  UInt32 id;
};
// Global because the handler is a plain function and its one user pointer already carries the
// signature. Entries stay until the next Desktop is built.
std::vector<Heard> heard;

OSStatus recordHotKey(EventHandlerCallRef, EventRef event, void* userData) {
  EventHotKeyID hotKeyID{};
  OSStatus status = GetEventParameter(event, kEventParamDirectObject, typeEventHotKeyID, nullptr,
                                      sizeof hotKeyID, nullptr, &hotKeyID);
  if (status != noErr) return status;
  // A hot key with another signature is reported as not handled and leaves no entry in the list.
  if (hotKeyID.signature != *static_cast<OSType*>(userData)) return eventNotHandledErr;
  heard.push_back({GetEventKind(event), hotKeyID.id});
  return noErr;
}

struct Desktop {
  // Declared before the host, so it is started first, can give the host its display name, and
  // outlives the host's connection when both are destroyed.
  DesktopSession session{{.tray = false}};
  std::unique_ptr<x11::Host> host = x11::Host::open(session.display().c_str());
  OSType signature = fourCharCode("Tmbl");
  EventHandlerRef handler;

  Desktop() {
    heard.clear();
    const EventTypeSpec types[] = {{kEventClassKeyboard, kEventHotKeyPressed},
                                   {kEventClassKeyboard, kEventHotKeyReleased}};
    InstallEventHandler(GetEventDispatcherTarget(), recordHotKey, 2, types, &signature, &handler);
  }

  // A condition that already holds returns without a turn of the loop. It is checked once more at
  // the end, so a last turn that fulfils it at the deadline still counts.
  bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s) {
    auto deadline = desktop::Clock::now() + timeout;
    while (!condition() && desktop::Clock::now() < deadline)
      desktop::runOnce(host->desktop().loop(), deadline);
    return condition();
  }
  void type(UInt32 key, UInt32 modifiers) {
    x11::typeKeyCombination(host->connection(), key, modifiers);
  }
};

const UInt32 kControlCommand = controlKey | cmdKey;

}  // namespace

TEST(DesktopCarbonEvents, ARegisteredCombinationPressedOnTheKeyboardComesAsPressedThenReleased) {
  Desktop desktop;
  EventHotKeyRef hotKey;
  ASSERT_EQ(RegisterEventHotKey(kVK_ANSI_P, kControlCommand, {desktop.signature, 1},
                                GetEventDispatcherTarget(), 0, &hotKey),
            noErr);
  ASSERT_NE(hotKey, nullptr);
  desktop.type(kVK_ANSI_P, kControlCommand);
  // Waiting for both entries also fixes the count that the check after unregistering starts from.
  ASSERT_TRUE(desktop.runUntil([] { return heard.size() == 2; }));
  EXPECT_EQ(heard[0].kind, kEventHotKeyPressed);
  EXPECT_EQ(heard[1].kind, kEventHotKeyReleased);
  EXPECT_EQ(heard[0].id, 1u);

  // Unregistered, the combination reaches the app no more.
  EXPECT_EQ(UnregisterEventHotKey(hotKey), noErr);
  // The reference is used up by the first call, so a second one gets an error and not a silent
  // success.
  EXPECT_EQ(UnregisterEventHotKey(hotKey), eventHotKeyInvalidErr);
  desktop.type(kVK_ANSI_P, kControlCommand);
  // The two entries from before are still in the list, so a third would mean the combination still
  // arrives. When the test passes, this wait takes its full 100 ms.
  EXPECT_FALSE(desktop.runUntil([] { return heard.size() > 2; }, 100ms));
}

TEST(DesktopCarbonEvents, ACombinationThatAnotherApplicationHoldsIsRefused) {
  Desktop desktop;
  auto other = connectTo(desktop.session);
  auto theirs = x11::createGlobalShortcuts(*other, nullptr);
  ASSERT_EQ(x11::grabShortcut(*theirs, 1, kVK_ANSI_M, kControlCommand), x11::GrabStatus::Grabbed);
  // The server keeps no order between requests of different connections. This makes sure the other
  // client holds the combination before the host asks for it.
  x11::sync(*other);

  EventHotKeyRef hotKey;
  EXPECT_EQ(RegisterEventHotKey(kVK_ANSI_M, kControlCommand, {desktop.signature, 1},
                                GetEventDispatcherTarget(), 0, &hotKey),
            eventHotKeyExistsErr);
  // The variable has no initial value, so this shows that the refused call itself writes null.
  EXPECT_EQ(hotKey, nullptr);
  // The same combination twice in the app: the second is refused and the first goes on.
  EventHotKeyRef first;
  EventHotKeyRef second;
  ASSERT_EQ(RegisterEventHotKey(kVK_F5, optionKey, {desktop.signature, 2},
                                GetEventDispatcherTarget(), 0, &first),
            noErr);
  EXPECT_EQ(RegisterEventHotKey(kVK_F5, optionKey, {desktop.signature, 3},
                                GetEventDispatcherTarget(), 0, &second),
            eventHotKeyExistsErr);
  desktop.type(kVK_F5, optionKey);
  ASSERT_TRUE(desktop.runUntil([] { return heard.size() == 2; }));
  // Id 2 belongs to the first registration; the refused one would have reported 3.
  EXPECT_EQ(heard[0].id, 2u);
  // A key the desktop's keyboard lacks.
  EXPECT_EQ(RegisterEventHotKey(kVK_Function, 0, {desktop.signature, 4}, GetEventDispatcherTarget(),
                                0, &second),
            eventHotKeyInvalidErr);
}
