/*
 * Checks a JSON description of a simulated Mac against a tree of small check functions and gives
 * back the first fault found. Leaf checks are combined by objectOf, listOf and orNull into one
 * nested check, which walks the value and adds a Key link at each step down. A failing check
 * throws a DescriptionFault, which ends the walk and is caught in checkWorldDescription. The rules
 * that tie audio values together run second, on the merged audio, and rely on the first pass
 * having settled types and required keys.
 */
#include "platform/sim/world_description.h"

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/sim/keyboard.h"
#include "platform/sim/system_version.h"
#include "platform/sim/world_options.h"

namespace sim {
namespace {

using Json = nlohmann::json;

// Where a value is in the description ("audio.devices.0.id"), put into words only for a fault:
// a world of thousands of apps checks as many values.
struct Key {
  // Points at the Key of the enclosing value, which lives in a caller's frame. A Key is therefore
  // valid only during the check it is passed to and must not be stored.
  const Key* parent = nullptr;
  std::string_view name;
  std::optional<std::size_t> index;

  // Recurses up to the root, which has no parent and gives an empty text, so a top-level key gets
  // no leading dot. The links root, "audio", "devices", index 0 give "audio.devices.0".
  std::string text() const {
    if (!parent) return "";
    const std::string own = index ? std::to_string(*index) : std::string(name);
    const std::string above = parent->text();
    return above.empty() ? own : above + "." + own;
  }
};

using Check = std::function<void(const Json& value, const Key& key)>;

struct Field {
  const char* name;
  Check check;
  // An absent key passes unless this is set; a key that is present is checked either way.
  bool required = false;
};

[[noreturn]] void fail(const std::string& key, std::string fault) {
  throw DescriptionFault{key, std::move(fault)};
}
// The path becomes a string before the throw, because the Keys it is read from are gone once the
// stack unwinds.
[[noreturn]] void fail(const Key& key, std::string fault) {
  fail(key.text(), std::move(fault));
}

std::string shown(const Json& value) {
  // The replace handler keeps dump from throwing on invalid UTF-8, which would hide the fault
  // being reported. Longer texts are cut to 37 bytes plus the dots, 40 in all.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Stream formatting leaves out trailing zeros: 8.0 reads "8" here, where std::to_string would give
// "8.000000". A million reads "1e+06".
std::string plain(double number) {
  std::ostringstream text;
  text << number;
  return text.str();
}

void boolean(const Json& value, const Key& key) {
  if (!value.is_boolean()) fail(key, "expected true or false, not " + shown(value));
}

void text(const Json& value, const Key& key) {
  if (!value.is_string()) fail(key, "expected a text, not " + shown(value));
}

// A whole number from `least` to `most`. Numbers beyond that are out of range, even those no
// integer holds (1e30); a fraction inside it is of the wrong type.
void wholeNumber(const Json& value, const Key& key, std::int64_t least, std::int64_t most) {
  // Worded only for a fault: a world of thousands of apps checks as many numbers.
  const auto expected = [&] {
    return "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
  };
  const auto outOfRange = [&] {
    fail(key, shown(value) + " is out of range: expected " + expected());
  };
  if (!value.is_number()) fail(key, "expected " + expected() + ", not " + shown(value));
  // No floating-point value passes; this branch only picks the wording. With bounds 0 to 100, 1e30
  // is out of range, while 2.5 and even 2.0 are of the wrong type.
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < static_cast<double>(least) ||
        number > static_cast<double>(most)) {
      outOfRange();
    }
    fail(key, "expected " + expected() + ", not " + shown(value));
  }
  if (value.is_number_unsigned()) {
    // Any number written without a sign reads as unsigned: its lower bound counts as well.
    const std::uint64_t number = value.get<std::uint64_t>();
    // The casts need `most` to be non-negative, as it is in every use here. `least` is cast only
    // when positive: a negative bound would turn into a huge unsigned number and reject
    // everything.
    if (number > static_cast<std::uint64_t>(most) ||
        (least > 0 && number < static_cast<std::uint64_t>(least))) {
      outOfRange();
    }
  } else if (value.get<std::int64_t>() < least || value.get<std::int64_t>() > most) {
    outOfRange();
  }
}

Check wholeNumberFrom(std::int64_t least, std::int64_t most) {
  return [=](const Json& value, const Key& key) { wholeNumber(value, key, least, most); };
}

// A number above `above` and at most `most`.
Check numberAbove(double above, double most) {
  return [=](const Json& value, const Key& key) {
    if (!value.is_number()) fail(key, "expected a number, not " + shown(value));
    const double number = value.get<double>();
    // The lower bound is excluded and the upper one included: with 0 and 8, a 0 fails and an 8
    // passes.
    if (!std::isfinite(number) || number <= above || number > most) {
      fail(key, shown(value) + " is out of range: expected a number above " + plain(above) +
                    " and at most " + plain(most));
    }
  };
}

Check oneOf(std::initializer_list<const char*> choices) {
  // Copied because the array behind an initializer_list does not outlive the call, while the
  // returned check does.
  const std::vector<std::string> names(choices.begin(), choices.end());
  return [names](const Json& value, const Key& key) {
    std::string listed;
    for (const auto& name : names) listed += (listed.empty() ? "\"" : ", \"") + name + "\"";
    // The type is tested first, since get<std::string> throws a JSON exception on other types, and
    // checkWorldDescription does not catch that.
    if (!value.is_string() ||
        std::find(names.begin(), names.end(), value.get<std::string>()) == names.end()) {
      fail(key, "expected one of " + listed + ", not " + shown(value));
    }
  };
}

Check orNull(Check check) {
  return [check](const Json& value, const Key& key) {
    // Null passes without reaching the inner check, so that check need not allow for it.
    if (!value.is_null()) check(value, key);
  };
}

Check listOf(Check element) {
  return [element](const Json& value, const Key& key) {
    if (!value.is_array()) fail(key, "expected a list, not " + shown(value));
    for (std::size_t index = 0; index < value.size(); ++index) {
      element(value[index], Key{&key, {}, index});
    }
  };
}

// The caller has already ruled out an exact match, so a match here differs only in case: "Policy"
// gets the hint "policy".
std::string unknownKeyFault(const std::string& name, const std::vector<Field>& fields) {
  for (const Field& field : fields) {
    if (strcasecmp(field.name, name.c_str()) == 0) {
      return std::string("unknown key (did you mean ") + field.name + "?)";
    }
  }
  std::string known;
  for (const Field& field : fields) known += (known.empty() ? "" : ", ") + std::string(field.name);
  return "unknown key (known here: " + known + ")";
}

// Keys that are present are checked before missing ones are looked for. An app with "Policy"
// instead of "policy" is thus told of the misspelling, not of a missing key.
Check objectOf(std::vector<Field> fields) {
  return [fields](const Json& value, const Key& key) {
    if (!value.is_object()) fail(key, "expected an object, not " + shown(value));
    for (const auto& item : value.items()) {
      const std::string& name = item.key();
      auto field = std::find_if(fields.begin(), fields.end(),
                                [&](const Field& known) { return name == known.name; });
      if (field == fields.end()) fail(Key{&key, name, std::nullopt}, unknownKeyFault(name, fields));
      field->check(item.value(), Key{&key, name, std::nullopt});
    }
    for (const Field& field : fields) {
      if (field.required && !value.contains(field.name)) {
        fail(Key{&key, field.name, std::nullopt}, "missing: every entry needs one");
      }
    }
  };
}

// What the object holds is not checked at any depth.
void anyObject(const Json& value, const Key& key) {
  if (!value.is_object()) fail(key, "expected an object, not " + shown(value));
}

constexpr double kLargestCoordinate = 1e6;
constexpr double kLargestDisplaySide = 1e5;

// [x, y, width, height] in points.
void frame(const Json& value, const Key& key) {
  // The size must be settled before the elements are read, as indexing a const array past its end
  // is undefined.
  if (!value.is_array() || value.size() != 4) {
    fail(key, "expected [x, y, width, height], not " + shown(value));
  }
  numberAbove(-kLargestCoordinate, kLargestCoordinate)(value[0], Key{&key, {}, 0});
  numberAbove(-kLargestCoordinate, kLargestCoordinate)(value[1], Key{&key, {}, 1});
  numberAbove(0, kLargestDisplaySide)(value[2], Key{&key, {}, 2});
  numberAbove(0, kLargestDisplaySide)(value[3], Key{&key, {}, 3});
}

void displaySize(const Json& value, const Key& key) {
  if (!value.is_array() || value.size() != 2) {
    fail(key, "expected [width, height], not " + shown(value));
  }
  numberAbove(0, kLargestDisplaySide)(value[0], Key{&key, {}, 0});
  numberAbove(0, kLargestDisplaySide)(value[1], Key{&key, {}, 1});
}

void systemVersion(const Json& value, const Key& key) {
  text(value, key);
  if (!parseSystemVersion(value.get<std::string>())) {
    fail(key, shown(value) + " is no system version such as \"14.2\" or \"10.15.7\"");
  }
}

void keyCombination(const Json& value, const Key& key) {
  text(value, key);
  std::string error;
  // The parser words the fault itself, through `error`.
  if (!parseKeyStroke(value.get<std::string>(), error)) fail(key, error);
}

void loginItem(const Json& value, const Key& key) {
  // A bare string is accepted whatever it holds; only the object form is checked further.
  if (value.is_string()) return;
  if (!value.is_object())
    fail(key, "expected a path or an object with a \"path\", not " + shown(value));
  objectOf({{"path", text, true}, {"directory", boolean}, {"resolves", boolean}})(value, key);
}

// The largest 32-bit unsigned number, 4294967295, held in 64 signed bits so that it fits the
// bounds wholeNumber takes.
constexpr std::int64_t kLargestId = std::numeric_limits<std::uint32_t>::max();

// The whole format, key by key (docs/world-file.md describes it for people).
const Check& descriptionFormat() {
  // Built once, on the first call, and shared by later ones. No top-level key is required, so an
  // empty object passes.
  static const Check format = objectOf({
      {"os", systemVersion},
      {"apps", listOf(objectOf({{"name", orNull(text)},
                                {"policy", wholeNumberFrom(0, 2), true},
                                {"hidden", boolean}}))},
      {"audio",
       objectOf({{"defaultOutput", orNull(wholeNumberFrom(2, kLargestId))},
                 {"devices",
                  listOf(objectOf({{"id", wholeNumberFrom(2, kLargestId), true},
                                   {"name", text, true},
                                   {"kind", oneOf({"settable", "nomute", "readonly", "failing"})},
                                   {"muted", orNull(boolean)}}))},
                 {"inputVolume", wholeNumberFrom(0, 100)}})},
      {"assistiveAccess", boolean},
      {"reservedHotKeys", listOf(keyCombination)},
      {"loginItems", listOf(loginItem)},
      {"screens", listOf(objectOf({{"frame", frame},
                                   {"size", displaySize},
                                   {"scale", numberAbove(0, 8)},
                                   {"desktopPicture", text},
                                   {"options", anyObject},
                                   {"captureFails", boolean}}))},
      {"defaultDesktopPicture", text},
      {"spaces", wholeNumberFrom(1, 16)},
      {"windowListAvailable", boolean},
      {"windows",
       listOf(objectOf({{"owner", text},
                        {"name", text},
                        {"frame", frame},
                        {"level", wholeNumberFrom(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max())},
                        {"captureFails", boolean},
                        {"picture", text}}))},
      {"statusBarButtons", boolean},
  });
  return format;
}

// The devices, once merged with the default world's audio, have distinct ids and names and
// the default output is one of them.
void audioAgrees(const Json& audio) {
  std::set<std::int64_t> ids;
  std::set<std::string> names;
  const Json devices = audio.value("devices", Json::array());
  for (std::size_t index = 0; index < devices.size(); ++index) {
    // A given device list replaces the default one whole, so these indices match the list the user
    // wrote.
    const std::string key = "audio.devices." + std::to_string(index);
    // Read without a type test: the format check requires "id" and "name" in each given device.
    // insert reports false in `second` for a value already in the set.
    if (!ids.insert(devices[index]["id"].get<std::int64_t>()).second) {
      fail(key + ".id", "another device has the same id");
    }
    if (!names.insert(devices[index]["name"].get<std::string>()).second) {
      fail(key + ".name", "another device has the same name");
    }
  }
  // An absent or null default output is allowed, even when there are devices.
  if (auto output = audio.find("defaultOutput"); output != audio.end() && !output->is_null()) {
    if (!ids.contains(output->get<std::int64_t>())) {
      fail("audio.defaultOutput", shown(*output) + " is the id of no device in audio.devices");
    }
  }
}

}  // namespace

std::optional<DescriptionFault> checkWorldDescription(const nlohmann::json& description) {
  try {
    descriptionFormat()(description, Key{});
    // Only the audio is merged with the default world's, not the whole description.
    Json audio = defaultWorld().value("audio", Json::object());
    if (auto given = description.find("audio"); given != description.end()) {
      // A merge patch joins objects key by key, replaces lists whole and removes keys given as
      // null. A description that gives only "devices" is therefore still held to the default
      // world's "defaultOutput", unless it sets that to null.
      audio.merge_patch(*given);
    }
    audioAgrees(audio);
  } catch (const DescriptionFault& fault) {
    return fault;
  }
  return std::nullopt;
}

}  // namespace sim
