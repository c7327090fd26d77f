/*
 * Feeds pairs of world states to describeStateChanges and checks the phrases it tells a person
 * about the difference. Each row of kChanges holds two JSON texts and the phrases expected between
 * them; the one test parses both and compares the whole list, so a missing phrase, an extra one or
 * a different order fails. The states are fragments with just the keys a row is about, which means
 * the describer has to cope with absent keys.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "console/state_describer.h"

namespace {

using nlohmann::json;

// One row of the table: what names the case in a failure message, and an empty phrases list means
// the change must go untold.
struct DescribedChange {
  const char* what;
  // Both texts must be valid JSON, since the test parses them without catching anything and a typo
  // would end it with an exception.
  const char* before;
  const char* after;
  // The order counts. In the last row popover.anchor comes before dock.size although a JSON object
  // sorts dock first, so known parts of the state are told ahead of the rest.
  std::vector<std::string> phrases;
};

// Some rows pin down silence: passing time, a popover that comes into being closed and edits to a
// hidden preferences window give no phrase. Lists are told by their differences, so with one
// switch flipped out of two only that one is named, though all are listed when they first load.
// Screens count from 0, and a new one is described by the last two numbers of its frame: [1440, 0,
// 1920, 1080] becomes 1920 × 1080. Devices are looked up by id and told by name, so 73 reads as
// MacBook Speakers. A key without wording of its own falls back to its path and "changed".
const DescribedChange kChanges[] = {
    {"nothing but time", R"({"time": 0})", R"({"time": 2.5})", {}},
    {"the app starts with its status item",
     R"({"app": {"running": false}, "alerts": [], "statusItem": null})",
     R"({"app": {"running": true}, "alerts": [],
         "statusItem": {"image": "logo-initial-small", "menuAttached": false}})",
     {"app launched", "status item shown: logo-initial-small"}},
    {"the app quits",
     R"({"app": {"running": true}, "statusItem": {"image": "a"}})",
     R"({"app": {"running": false}, "statusItem": null})",
     {"app quit", "status item removed"}},
    {"status icon",
     R"({"statusItem": {"image": "logo-initial-small", "menuAttached": false}})",
     R"({"statusItem": {"image": "logo-active-small", "menuAttached": true}})",
     {"status icon: logo-active-small"}},
    {"the popover appears closed",
     R"({"popover": null})",
     R"({"popover": {"shown": false, "behavior": 1}})",
     {}},
    {"the popover opens",
     R"({"popover": {"shown": false, "behavior": 1}})",
     R"({"popover": {"shown": true, "behavior": 1}})",
     {"popover opened"}},
    {"the popover stays up during an alert",
     R"({"popover": {"shown": true, "behavior": 1}})",
     R"({"popover": {"shown": true, "behavior": 0}})",
     {"popover behavior: application-defined"}},
    {"menu shown",
     R"({"menu": null})",
     R"({"menu": {"items": ["Preferences", "Check for Updates", "Quit"]}})",
     {"menu shown: Preferences, Check for Updates, Quit"}},
    {"menu closed", R"({"menu": {"items": ["Quit"]}})", R"({"menu": null})", {"menu closed"}},
    {"the switches load",
     R"({"switches": null})",
     R"({"switches": {"11": false, "22": true, "99": false}})",
     {"switches: 11 off, 22 on, 99 off"}},
    {"a switch flips",
     R"({"switches": {"55": true, "99": true}})",
     R"({"switches": {"55": false, "99": true}})",
     {"switch 55 off"}},
    {"an alert comes",
     R"({"alerts": []})",
     R"({"alerts": [{"message": "Please add a wallpaper in settings.", "buttons": ["OK"],
                     "sheet": false}]})",
     {"alert: Please add a wallpaper in settings. [OK]"}},
    {"an alert is answered",
     R"({"alerts": [{"message": "Please use a different key combination.", "buttons": ["OK"],
                     "sheet": true}]})",
     R"({"alerts": []})",
     {"alert closed: Please use a different key combination."}},
    {"notifications",
     R"({"notifications": [{"text": "Mic muted", "shown": true}]})",
     R"({"notifications": [{"text": "Mic muted", "shown": true},
                           {"text": "Mic unmuted", "shown": false}]})",
     {"notification held by Do Not Disturb: Mic unmuted"}},
    {"a wallpaper and a new screen",
     R"({"screens": [{"frame": [0, 0, 1440, 900], "scale": 2, "desktopPicture": "/a.jpg"}]})",
     R"({"screens": [{"frame": [0, 0, 1440, 900], "scale": 2, "desktopPicture": "/b.jpg"},
                     {"frame": [1440, 0, 1920, 1080], "scale": 1, "desktopPicture": "/a.jpg"}]})",
     {"wallpaper of screen 0: /b.jpg", "screen 1 attached: 1920 × 1080 at scale 1"}},
    {"desktop icons covered",
     R"({"coverWindows": []})",
     R"({"coverWindows": [{"screen": 0, "frame": [0, 0, 1440, 900], "level": -20,
                           "picture": [2880, 1800], "onScreen": true}]})",
     {"cover window on screen 0: picture 2880 × 1800"}},
    {"apps hidden, quit and launched",
     R"({"apps": [{"name": "Finder", "policy": 0, "hidden": false},
                  {"name": "Safari", "policy": 0, "hidden": false},
                  {"name": "Mail", "policy": 0, "hidden": false}]})",
     R"({"apps": [{"name": "Finder", "policy": 0, "hidden": false},
                  {"name": "Safari", "policy": 0, "hidden": true},
                  {"name": null, "policy": 0, "hidden": false}]})",
     {"Mail quit", "Safari hidden", "an app without a name launched"}},
    {"the speaker is muted by name",
     R"({"audio": {"defaultOutput": 73, "inputVolume": 75,
                   "devices": [{"id": 73, "name": "MacBook Speakers", "muted": false}]}})",
     R"({"audio": {"defaultOutput": 73, "inputVolume": 0,
                   "devices": [{"id": 73, "name": "MacBook Speakers", "muted": true}]}})",
     {"MacBook Speakers muted", "microphone input volume: 0"}},
    {"another default output device",
     R"({"audio": {"defaultOutput": 73, "devices": [{"id": 73, "name": "A", "muted": false}]}})",
     R"({"audio": {"defaultOutput": 80, "devices": [{"id": 73, "name": "A", "muted": false},
                                                    {"id": 80, "name": "B", "muted": false}]}})",
     {"default output device: B", "audio device added: B"}},
    {"a shortcut registered",
     R"({"hotkeys": []})",
     R"({"hotkeys": [{"signature": "Tmbl", "id": 1, "keyCode": 35, "modifiers": 4352}]})",
     {"shortcut registered: ⌃⌘P"}},
    {"the preferences window opens",
     R"({"preferences": {"shown": false, "toggleLabel": "a", "launchAtLogin": true}})",
     R"({"preferences": {"shown": true, "toggleLabel": "⌃⌘P", "launchAtLogin": false}})",
     {"preferences window opened", "preferences: presentation shortcut: ⌃⌘P",
      "preferences: launch at login unchecked"}},
    {"a hidden preferences window changes unseen",
     R"({"preferences": {"shown": false, "toggleLabel": "a"}})",
     R"({"preferences": {"shown": false, "toggleLabel": "b"}})",
     {}},
    {"the file panel",
     R"({"openPanel": null})",
     R"({"openPanel": {"message": "Please select an image", "prompt": "Select"}})",
     {"file panel: Please select an image [Select]"}},
    {"values without words of their own",
     R"({"popover": {"shown": true, "anchor": 1}})",
     R"({"popover": {"shown": true, "anchor": 2}, "dock": {"size": 64}, "volume": 3})",
     {"popover.anchor changed", "dock.size changed", "volume changed"}},
};

TEST(StateDescriber, TellsWhatAPersonSeesChange) {
  // Rows are independent, as each call gets both states whole and nothing carries over from the
  // row before. EXPECT lets the later rows run after a failure.
  for (const DescribedChange& change : kChanges) {
    EXPECT_EQ(describeStateChanges(json::parse(change.before), json::parse(change.after)),
              change.phrases)
        << change.what;
  }
}

}  // namespace
