/*
 * Puts changes of the world's state into words for a person, through a table that pairs paths in
 * the state's JSON with functions. Each function gets a StateChange, with the value before and
 * after and the whole state afterwards for looking up related facts, and returns phrases. Plain
 * values go through text and turned, while lists go through describeList, which pairs old and new
 * elements and may pass a pair on to changedFields. An empty result means the change is
 * deliberately left untold. The functions keep no state, and values of an unexpected type or
 * absent keys are mostly met with a plain fallback, since parts of the state come and go with the
 * app.
 */
#include "console/state_phrases.h"

#include <cmath>
#include <deque>
#include <optional>
#include <set>
#include <unordered_map>

#include "console/common_arguments.h"
#include "console/switch_names.h"
#include "hotkeys/key_combo.h"

using namespace mac;

namespace {

using nlohmann::json;

// member returns a reference, so an absent key needs a null value that outlives the call. It also
// makes an absent key and an explicit null look the same to the callers.
const json kAbsent;
// Takes the place of a side that is not a list, so a list that first appears counts as all its
// elements having come, and one that vanishes as all having gone.
const json kNoElements = json::array();

// Null, numbers and texts count as not true. The type is checked first because get<bool> throws on
// a value that is not a boolean.
bool isTrue(const json& value) {
  return value.is_boolean() && value.get<bool>();
}

// A value as a person reads it: texts as they are, whole numbers without decimals.
std::string text(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "none";
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // 1440.0 reads "1440" while 0.5 keeps its decimals. The limit keeps the cast within the range
    // of long long and within the whole numbers a double holds exactly.
    if (number == std::floor(number) && std::abs(number) < 1e15) {
      return std::to_string(static_cast<long long>(number));
    }
  }
  // Everything else is written as JSON on one line. Bytes that are not valid UTF-8 inside a list
  // or object are replaced, where the default handler would throw.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The list [1440, 900] reads "1440, 900", or "1440 × 900" with " × " as the separator. A value
// that is no list reads as text gives it, so null becomes "none".
std::string joined(const json& values, const std::string& separator = ", ") {
  if (!values.is_array()) return text(values);
  std::string line;
  for (const json& value : values) line += (line.empty() ? "" : separator) + text(value);
  return line;
}

// Never throws for a value that is no object, so lookups can be nested, as in member(member(state,
// "audio"), "devices"). The reference points into `object` and lasts only as long as that does.
const json& member(const json& object, const std::string& key) {
  if (!object.is_object()) return kAbsent;
  auto found = object.find(key);
  return found == object.end() ? kAbsent : *found;
}

// Words for a value that turns on or off; nothing when it merely appears switched off.
Phrases turned(const json& before, const json& after, const std::string& on,
               const std::string& off) {
  // Only a true value counts as on. From absent to false gives no words, but from true to absent
  // gives the "off" words, which is how a popover that goes with the app still reads as closed.
  if (isTrue(after)) return {on};
  if (isTrue(before)) return {off};
  return {};
}
Phrases turned(const StateChange& change, const std::string& on, const std::string& off) {
  return turned(change.before, change.after, on, off);
}

// For paths that are known but not worth telling. Giving them an entry keeps them from being
// reported with the general "<path> changed".
Phrases silent(const StateChange&) {
  return {};
}

// The words for one changed field of a list element; nothing for a field without words.
using FieldWords = std::function<std::optional<Phrases>(const std::string& field, const json& was,
                                                        const json& now)>;

// The words for each field that changed between two versions of one list element; a field
// without words of its own reads "<subject> <field> changed".
Phrases changedFields(const json& before, const json& after, const std::string& subject,
                      const FieldWords& words) {
  // Fields are gathered from both sides, so one that was added or dropped is noticed too, as a
  // change from or to null. The set names each field once and fixes the order of the phrases
  // alphabetically.
  std::set<std::string> fields;
  for (const json* side : {&before, &after}) {
    if (side->is_object()) {
      for (const auto& [field, value] : side->items()) fields.insert(field);
    }
  }
  Phrases phrases;
  for (const std::string& field : fields) {
    const json& was = member(before, field);
    const json& now = member(after, field);
    if (was == now) continue;
    auto told = words(field, was, now);
    // No value and an empty list mean different things: no value asks for this general phrase, an
    // empty list keeps the change quiet.
    if (!told) told = Phrases{subject + " " + field + " changed"};
    for (std::string& line : *told) phrases.push_back(std::move(line));
  }
  return phrases;
}

// A list of things that come and go (alerts, apps, screens…), its elements matched by
// `identity`: what went, then in order what came and what changed.
struct ListWords {
  // The index is the element's place in its own list: the new list for `came` and `changed`, the
  // old one for `went`.
  std::function<json(const json& element, std::size_t index)> identity;
  std::function<Phrases(const json& element, std::size_t index)> came;
  std::function<Phrases(const json& element, std::size_t index)> went;
  // May be left empty. It has to be when the identity is the whole element, in the sense that it
  // would never be called: two elements that pair up are then equal.
  std::function<Phrases(const json& before, const json& after, std::size_t index)> changed;
};

// With A and B before and B and C after, A is told as gone, then B if its content differs, then C
// as come. Of three equal elements after and two before, one is told as new. A mere change of
// order gives no phrases.
Phrases describeList(const StateChange& change, const ListWords& words) {
  const json& before = change.before.is_array() ? change.before : kNoElements;
  const json& after = change.after.is_array() ? change.after : kNoElements;
  // Elements of the same identity pair up in their order; an index keeps it linear.
  std::unordered_map<json, std::deque<std::size_t>> unmatched;
  for (std::size_t i = 0; i < before.size(); ++i) {
    unmatched[words.identity(before[i], i)].push_back(i);
  }
  std::vector<bool> matched(before.size(), false);
  std::vector<const json*> earlier(after.size(), nullptr);
  for (std::size_t j = 0; j < after.size(); ++j) {
    const auto candidates = unmatched.find(words.identity(after[j], j));
    // An identity can be known and yet have no element left to pair with, when it occurs more
    // often after than before; taking the front of an empty queue would be undefined.
    if (candidates == unmatched.end() || candidates->second.empty()) continue;
    const std::size_t i = candidates->second.front();
    candidates->second.pop_front();
    matched[i] = true;
    // Points into the old list, which outlives this call's use of it. An entry left null marks an
    // element that is new.
    earlier[j] = &before[i];
  }
  Phrases phrases;
  auto append = [&phrases](Phrases more) {
    for (std::string& line : more) phrases.push_back(std::move(line));
  };
  // Departures are told before arrivals, so something replaced reads as the old one going and the
  // new one coming.
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!matched[i]) append(words.went(before[i], i));
  }
  for (std::size_t j = 0; j < after.size(); ++j) {
    if (!earlier[j]) {
      append(words.came(after[j], j));
    } else if (*earlier[j] != after[j] && words.changed) {
      append(words.changed(*earlier[j], after[j], j));
    }
  }
  return phrases;
}

// With the element as its own identity, any difference in it reads as one thing gone and another
// come.
json wholeElement(const json& element, std::size_t) {
  return element;
}
Phrases unseen(const json&, std::size_t) {
  return {};
}

// --- the words of each part of the screen ---

Phrases statusIcon(const StateChange& change) {
  // The vanished item is tested first, so the two texts below always have a picture to name. A
  // change from one picture to another falls through to the last line.
  if (change.after.is_null()) return {"status item removed"};
  if (change.before.is_null()) return {"status item shown: " + text(change.after)};
  return {"status icon: " + text(change.after)};
}

std::string popoverBehaviorName(const json& behavior) {
  // The numbers are the raw values of AppKit's NSPopover.Behavior; any other number is shown as it
  // is.
  if (behavior == 0) return "application-defined";
  if (behavior == 1) return "transient";
  if (behavior == 2) return "semitransient";
  return text(behavior);
}

Phrases popoverBehavior(const StateChange& change) {
  // The popover only just came, or went with the app.
  if (!change.before.is_number() || !change.after.is_number()) return {};
  return {"popover behavior: " + popoverBehaviorName(change.after)};
}

Phrases menu(const StateChange& change) {
  // One menu replaced by another reads as a menu shown, with no word of the first one closing.
  if (change.after.is_object()) return {"menu shown: " + joined(member(change.after, "items"))};
  return {"menu closed"};
}

std::string onOrOff(const json& value) {
  return isTrue(value) ? "on" : "off";
}

// "22 (Do Not Disturb)": a switch by its tag and its caption.
std::string switchName(const std::string& tag) {
  // A tag that is no number, or a number without a caption, is shown bare.
  const auto number = integerFromText(tag);
  const auto caption = number ? switchCaption(*number) : std::nullopt;
  return caption ? tag + " (" + std::string(*caption) + ")" : tag;
}

// The switches in the order the popover shows them, top to bottom.
Phrases switches(const StateChange& change) {
  if (!change.after.is_object()) return {};  // gone with the app
  const bool appeared = !change.before.is_object();
  std::string line;
  Phrases phrases;
  // The table of names drives the loop because the JSON object sorts its keys as text, which would
  // put "10" before "9". A tag the state does not have is skipped.
  for (const SwitchName& named : switchNames()) {
    const std::string tag = std::to_string(named.tag);
    if (!change.after.contains(tag)) continue;
    const json& isOn = member(change.after, tag);
    // When the popover's switches first appear they are told together in one phrase; afterwards
    // each switch that changed gets a phrase of its own.
    if (appeared) {
      line += (line.empty() ? "" : ", ") + switchName(tag) + " " + onOrOff(isOn);
    } else if (member(change.before, tag) != isOn) {
      phrases.push_back("switch " + switchName(tag) + " " + onOrOff(isOn));
    }
  }
  if (appeared) phrases.push_back("switches: " + line);
  return phrases;
}

Phrases alertCame(const json& alert, std::size_t) {
  std::string buttons;
  // Buttons OK and Cancel add " [OK] [Cancel]" after the message. An alert without a button list
  // adds nothing, as looping over null does no rounds.
  for (const json& button : member(alert, "buttons")) buttons += " [" + text(button) + "]";
  const std::string kind = isTrue(member(alert, "sheet")) ? "alert sheet: " : "alert: ";
  return {kind + text(member(alert, "message")) + buttons};
}

Phrases alertWent(const json& alert, std::size_t) {
  return {"alert closed: " + text(member(alert, "message"))};
}

Phrases alerts(const StateChange& change) {
  // Alerts are matched whole, so an alert whose message or buttons differ reads as one closed and
  // another shown.
  return describeList(change, {wholeElement, alertCame, alertWent, nullptr});
}

Phrases notificationCame(const json& notification, std::size_t) {
  const std::string kind = isTrue(member(notification, "shown"))
                               ? "notification: "
                               : "notification held by Do Not Disturb: ";
  return {kind + text(member(notification, "text"))};
}

Phrases notifications(const StateChange& change) {
  // A notification that leaves the list is not told. One whose "shown" flag turns true is a
  // different element and is told again, this time as shown.
  return describeList(change, {wholeElement, notificationCame, unseen, nullptr});
}

// "display 2 (screen 1)": a display by its ID, which stays, and its place in the list now.
std::string displayName(const json& screen, std::size_t index) {
  return "display " + text(member(screen, "id")) + " (screen " + std::to_string(index) + ")";
}

Phrases screenCame(const json& screen, std::size_t index) {
  const json& frame = member(screen, "frame");
  const std::string size =
      frame.is_array() && frame.size() == 4 ? text(frame[2]) + " × " + text(frame[3]) : text(frame);
  return {displayName(screen, index) + " attached: " + size + " at scale " +
          text(member(screen, "scale"))};
}

Phrases screenWent(const json& screen, std::size_t) {
  // Only the ID is given: the screen's place in the old list may by now belong to another display.
  return {"display " + text(member(screen, "id")) + " detached"};
}

Phrases screenChanged(const json& before, const json& after, std::size_t index) {
  const std::string screen = displayName(after, index);
  auto words = [&](const std::string& field, const json&,
                   const json& now) -> std::optional<Phrases> {
    if (field == "desktopPicture") return Phrases{"wallpaper of " + screen + ": " + text(now)};
    if (field == "frame") return Phrases{screen + " frame: " + joined(now)};
    if (field == "scale") return Phrases{screen + " scale: " + text(now)};
    if (field == "mirrors") {
      // Null means the display mirrors none; otherwise the value is told as the ID of the display
      // it mirrors.
      return Phrases{now.is_null() ? screen + " shows its own desktop again"
                                   : screen + " mirrors display " + text(now)};
    }
    return std::nullopt;
  };
  return changedFields(before, after, screen, words);
}

// Displays are matched by their ID: detaching one leaves the others as they were.
Phrases screens(const StateChange& change) {
  auto byId = [](const json& screen, std::size_t) { return member(screen, "id"); };
  return describeList(change, {byId, screenCame, screenWent, screenChanged});
}

// Why presentation mode is on is told with the master switch.
Phrases presentationReason(const StateChange& change) {
  if (change.after.is_null()) return {};
  return {"presentation mode started by: " + text(change.after)};
}

Phrases displayAssertions(const StateChange& change) {
  // Only the step between none and some matters. Going from one assertion to two gives no words,
  // and from two to none tells that the display may sleep.
  const bool held = change.after.is_array() && !change.after.empty();
  const bool wasHeld = change.before.is_array() && !change.before.empty();
  if (held == wasHeld) return {};
  return {held ? "display kept awake" : "display may sleep when idle again"};
}

Phrases spaces(const StateChange& change) {
  // The spaces appearing for the first time is no switch between them, so it goes untold.
  if (!change.before.is_object()) return {};
  return {"space " + text(member(change.after, "active")) + " of " +
          text(member(change.after, "count")) + " active"};
}

std::string coverWindowName(const json& window) {
  const json& display = member(window, "display");
  // A window may have lost its display, in which case there is neither an ID nor a screen to name.
  if (display.is_null()) return "cover window on no display";
  return "cover window on display " + text(display) + " (screen " + text(member(window, "screen")) +
         ")";
}

std::string coverPicture(const json& window) {
  const json& picture = member(window, "picture");
  // A picture is a list of its measures, told as "picture 2880 × 1800", followed by " of " and the
  // path when the file is known as a text.
  if (!picture.is_array()) return "default background";
  const json& file = member(window, "pictureFile");
  return "picture " + joined(picture, " × ") + (file.is_string() ? " of " + text(file) : "");
}

Phrases coverWindowCame(const json& window, std::size_t) {
  // Compared with false on purpose rather than tested with isTrue: a window whose state lacks this
  // key is not called off screen.
  const std::string offScreen = member(window, "onScreen") == false ? " (off screen)" : "";
  return {coverWindowName(window) + ": " + coverPicture(window) + offScreen};
}

// Closed after its display went, it is named by the display it covered.
Phrases coverWindowWent(const json& window, std::size_t) {
  return {coverWindowName(window) + " closed"};
}

Phrases coverWindowChanged(const json& before, const json& after, std::size_t) {
  const std::string window = coverWindowName(after);
  auto words = [&](const std::string& field, const json& was,
                   const json& now) -> std::optional<Phrases> {
    // The picture and its file are told together.
    if (field == "picture") return Phrases{window + ": " + coverPicture(after)};
    if (field == "pictureFile") {
      // When both changed, the phrase for "picture" already names the new file, so the empty list
      // avoids saying it twice. When only the file changed, as with another picture of the same
      // size, this is where it is told.
      if (member(before, "picture") != member(after, "picture")) return Phrases{};
      return Phrases{window + ": " + coverPicture(after)};
    }
    if (field == "onScreen") return turned(was, now, window + " shown", window + " hidden");
    // Its place follows its display: told with the display.
    if (field == "screen") return Phrases{};
    if (field == "display") {
      auto on = [](const json& display) {
        return display.is_null() ? std::string("on no display") : "on display " + text(display);
      };
      // Moving from display 1 to display 2 reads "cover window on display 1 now on display 2". The
      // usual window name is not used here, as it would give the new display only.
      return Phrases{"cover window " + on(was) + " now " + on(now)};
    }
    if (field == "frame") return Phrases{window + " frame: " + joined(now)};
    return std::nullopt;
  };
  return changedFields(before, after, window, words);
}

// Cover windows are matched by their window number.
Phrases coverWindows(const StateChange& change) {
  auto byWindow = [](const json& window, std::size_t) { return member(window, "window"); };
  return describeList(change, {byWindow, coverWindowCame, coverWindowWent, coverWindowChanged});
}

Phrases defaultOutput(const StateChange& change) {
  // The changed value is a device ID, which says little to a person, so its name is looked up in
  // the state after the change. If no device has that ID, the ID itself is told.
  for (const json& device : member(member(change.afterState, "audio"), "devices")) {
    if (member(device, "id") == change.after) {
      return {"default output device: " + text(member(device, "name"))};
    }
  }
  return {"default output device: " + text(change.after)};
}

std::string deviceName(const json& device) {
  return text(member(device, "name"));
}

Phrases deviceCame(const json& device, std::size_t) {
  return {"audio device added: " + deviceName(device)};
}

Phrases deviceWent(const json& device, std::size_t) {
  return {"audio device removed: " + deviceName(device)};
}

Phrases deviceChanged(const json& before, const json& after, std::size_t) {
  // The name after the change is the subject, and fields other than "muted" get the general
  // phrase: a renamed device reads "<new name> name changed".
  const std::string device = deviceName(after);
  auto words = [&](const std::string& field, const json& was,
                   const json& now) -> std::optional<Phrases> {
    if (field == "muted") return turned(was, now, device + " muted", device + " unmuted");
    return std::nullopt;
  };
  return changedFields(before, after, device, words);
}

Phrases audioDevices(const StateChange& change) {
  // Matching by ID lets a device that is muted or renamed count as the same device and not as one
  // removed and another added.
  auto byId = [](const json& device, std::size_t) { return member(device, "id"); };
  return describeList(change, {byId, deviceCame, deviceWent, deviceChanged});
}

std::string shortcut(const json& hotkey) {
  const json& keyCode = member(hotkey, "keyCode");
  const json& modifiers = member(hotkey, "modifiers");
  // KeyCombo is built from two unsigned numbers. A hotkey that lacks either, or holds another
  // type, is shown as its JSON instead.
  if (!keyCode.is_number_unsigned() || !modifiers.is_number_unsigned()) return text(hotkey);
  return KeyCombo(keyCode.get<std::uint32_t>(), modifiers.get<std::uint32_t>()).description();
}

Phrases hotkeyCame(const json& hotkey, std::size_t) {
  return {"shortcut registered: " + shortcut(hotkey)};
}

Phrases hotkeyWent(const json& hotkey, std::size_t) {
  return {"shortcut unregistered: " + shortcut(hotkey)};
}

Phrases hotkeys(const StateChange& change) {
  // A hotkey has no identity beyond its content, so a changed combination reads as the old
  // shortcut unregistered and then the new one registered.
  return describeList(change, {wholeElement, hotkeyCame, hotkeyWent, nullptr});
}

Phrases loginItemAdded(const json& item, std::size_t) {
  return {"login item added: " + text(item)};
}

Phrases loginItemRemoved(const json& item, std::size_t) {
  return {"login item removed: " + text(item)};
}

Phrases loginItems(const StateChange& change) {
  return describeList(change, {wholeElement, loginItemAdded, loginItemRemoved, nullptr});
}

// The app comes to the front; that it leaves the front as it quits goes without saying.
Phrases appActive(const StateChange& change) {
  if (isTrue(change.after)) return {"app activated"};
  // The state after the change tells the two cases apart: an app still running has lost the front,
  // while one that quit is left to the "app quit" phrase.
  if (isTrue(member(member(change.afterState, "app"), "running"))) return {"app deactivated"};
  return {};
}

Phrases controlCenterMenu(const StateChange& change) {
  if (change.after.is_string()) return {"Control Center menu shown: " + text(change.after)};
  return {"Control Center menu closed"};
}

// A rise of a counter of checks.
Phrases counted(const StateChange& change, const std::string& what) {
  // An absent counter starts from 0, so the first check, from nothing to 1, is told. A rise from 1
  // to 3 gives one phrase only, and a fall or a vanished counter gives none.
  const double before = change.before.is_number() ? change.before.get<double>() : 0;
  if (change.after.is_number() && change.after.get<double>() > before) return {what};
  return {};
}

// A part of the preferences window, told while the window is on screen.
std::function<Phrases(const StateChange&)> inPreferences(
    std::function<Phrases(const StateChange&)> words) {
  // The wrapped function is moved into the returned one, which lives on in the table after this
  // call has ended.
  return [words = std::move(words)](const StateChange& change) -> Phrases {
    // The window is looked up in the state after the change. Changes that come together with its
    // opening are therefore told, and those that come with its closing are not.
    if (!isTrue(member(member(change.afterState, "preferences"), "shown"))) return {};
    return words(change);
  };
}

std::function<Phrases(const StateChange&)> preferencesText(std::string what) {
  // preferencesText("wallpaper") turns a new label into "preferences: wallpaper: " and the label.
  return inPreferences([what = std::move(what)](const StateChange& change) -> Phrases {
    return {"preferences: " + what + ": " + text(change.after)};
  });
}

std::function<Phrases(const StateChange&)> preferencesToggle(std::string on, std::string off) {
  return inPreferences([on = std::move(on), off = std::move(off)](const StateChange& change) {
    // Since turned does the work, a box that first appears unchecked gives no words, while one
    // that appears checked does.
    return turned(change, "preferences: " + on, "preferences: " + off);
  });
}

Phrases openPanel(const StateChange& change) {
  if (!change.after.is_object()) return {"file panel closed"};
  // What is typed into it shows in its field, not as news.
  if (change.before.is_object() &&
      member(change.before, "message") == member(change.after, "message") &&
      member(change.before, "prompt") == member(change.after, "prompt"))
    return {};
  // Reached when a panel opens, or when the message or prompt of the open one differs, which is
  // told like a newly opened panel.
  return {"file panel: " + text(member(change.after, "message")) + " [" +
          text(member(change.after, "prompt")) + "]"};
}

// An entry for a list or an object, such as "/screens", gets the whole value and its function
// looks for the differences inside. A lambda that returns a braced list has to state Phrases as
// its return type, because none can be deduced from the braces.
const StatePhrase kPhrases[] = {
    {"/app/running", [](const StateChange& c) { return turned(c, "app launched", "app quit"); }},
    {"/app/active", appActive},
    {"/os", [](const StateChange& c) -> Phrases { return {"system version: " + text(c.after)}; }},
    {"/statusItem/image", statusIcon},
    {"/statusItem/menuAttached", silent},
    // Where things are on screen is for scripts to read, not news for a person.
    {"/statusItem/frame", silent},
    {"/statusItem/inTray", silent},
    {"/popover/frame", silent},
    {"/popover/shown",
     [](const StateChange& c) { return turned(c, "popover opened", "popover closed"); }},
    {"/popover/behavior", popoverBehavior},
    {"/menu", menu},
    {"/switches", switches},
    {"/alerts", alerts},
    {"/openPanel", openPanel},
    {"/notifications", notifications},
    {"/dnd",
     [](const StateChange& c) { return turned(c, "Do Not Disturb on", "Do Not Disturb off"); }},
    {"/controlCenter/openMenu", controlCenterMenu},
    {"/screens", screens},
    {"/spaces", spaces},
    {"/presentation/on", silent},
    {"/presentation/reason", presentationReason},
    {"/power/assertions", displayAssertions},
    {"/power/displayAsleep",
     [](const StateChange& c) { return turned(c, "display asleep", "display awake"); }},
    {"/power/displaySleepAfter", silent},
    {"/power/heldBy", silent},
    {"/screenSharing",
     [](const StateChange& c) {
       return turned(c, "the screen is shared", "the screen is no longer shared");
     }},
    {"/coverWindows", coverWindows},
    {"/audio/defaultOutput", defaultOutput},
    {"/audio/devices", audioDevices},
    {"/audio/inputVolume",
     [](const StateChange& c) -> Phrases { return {"microphone input volume: " + text(c.after)}; }},
    // The key window is told by what it is (the preferences window opened).
    {"/keyWindow", silent},
    {"/preferences/shown",
     [](const StateChange& c) {
       // Not wrapped in inPreferences like the entries below: that would silence the closing, as
       // the window is no longer shown by then.
       return turned(c, "preferences window opened", "preferences window closed");
     }},
    {"/preferences/toggleLabel", preferencesText("presentation shortcut")},
    {"/preferences/toggleClearHidden",
     preferencesToggle("presentation shortcut Clear button hidden",
                       "presentation shortcut Clear button shown")},
    {"/preferences/toggleBorder", preferencesText("presentation shortcut border")},
    {"/preferences/muteLabel", preferencesText("mute shortcut")},
    {"/preferences/muteClearHidden",
     preferencesToggle("mute shortcut Clear button hidden", "mute shortcut Clear button shown")},
    {"/preferences/muteBorder", preferencesText("mute shortcut border")},
    {"/preferences/wallpaperLabel", preferencesText("wallpaper")},
    {"/preferences/launchAtLogin",
     preferencesToggle("launch at login checked", "launch at login unchecked")},
    {"/preferences/startOnMirrorOrShare",
     preferencesToggle("start when mirrored or shared checked",
                       "start when mirrored or shared unchecked")},
    {"/preferences/recording",
     preferencesToggle("recording a shortcut", "no longer recording a shortcut")},
    {"/hotkeys", hotkeys},
    {"/loginItems", loginItems},
    {"/updater/automaticChecks",
     [](const StateChange& c) {
       return turned(c, "automatic update checks on", "automatic update checks off");
     }},
    {"/updater/automaticDownloads",
     [](const StateChange& c) {
       return turned(c, "automatic update downloads on", "automatic update downloads off");
     }},
    {"/updater/backgroundChecks",
     [](const StateChange& c) { return counted(c, "update check in the background"); }},
    {"/updater/userChecks",
     [](const StateChange& c) { return counted(c, "update check on request"); }},
    // Not on screen: the clock moves with every wait, the settings are read with defaults read.
    {"/time", silent},
    {"/defaults", silent},
};

}  // namespace

// The span refers to the table itself, which has static storage, so it stays valid after the call
// and nothing is copied.
std::span<const StatePhrase> statePhrases() {
  return kPhrases;
}

// Event "quit" with subject "Editor" gives "Editor quit". Only a subject that is absent gets the
// general words; an empty one is used as it is.
std::string otherAppEventWords(std::string_view event, const std::optional<std::string>& subject) {
  return subject.value_or("an app without a name") + " " + std::string(event);
}
