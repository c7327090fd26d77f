/*
 * Carries out the console's `defaults` commands directly on the app's defaults store. A write
 * takes two steps: defaultsValueFromWords turns the typed words into a typed value or throws, and
 * only then does writeDefault store it, so a malformed value changes nothing. Refusals are thrown
 * as CommandError, while results go to the console output.
 */
#include "console/defaults_commands.h"

#include "console/command_error.h"
#include "console/common_arguments.h"
#include "platform/bundle.h"
#include "platform/foundation/defaults_store.h"

using namespace mac;

namespace {

// The domain is the app's bundle identifier, as on a Mac.
std::string domainOf(const DefaultsDomain& domain) {
  // Without an identifier, or with one that is not text, the fixed name below is used. The name
  // serves only the error message; the store is reached without it.
  auto identifier = NSBundle(domain.bundlePath).objectForInfoDictionaryKey("CFBundleIdentifier");
  if (identifier && identifier->asString()) return *identifier->asString();
  return "Stagecurtain";
}

// Never returns, which lets readDefaults dereference its value right after the check.
[[noreturn]] void noSuchDefault(const DefaultsDomain& domain, const std::string& key) {
  throw CommandError("the domain/default pair of (" + domainOf(domain) + ", " + key +
                     ") does not exist");
}

// Only these spellings count, case included: "True" and "1" are refused.
Value boolFromWord(const std::string& word) {
  if (word == "true" || word == "TRUE" || word == "YES" || word == "yes") return Value(true);
  if (word == "false" || word == "FALSE" || word == "NO" || word == "no") return Value(false);
  throw CommandError("-bool takes true or false, not \"" + word + "\"");
}

Value integerFromWord(const std::string& word) {
  auto integer = integerFromText(word);
  if (!integer) throw CommandError("-int takes a whole number, not \"" + word + "\"");
  return Value(*integer);
}

Value realFromWord(const std::string& word) {
  auto real = finiteNumberFromText(word);
  if (!real) throw CommandError("-float takes a number, not \"" + word + "\"");
  return Value(*real);
}

// An empty range gives an empty array. One bad word refuses the whole array: 1 2 x throws at x.
Value integerArrayFromWords(Words::const_iterator first, Words::const_iterator last) {
  Value::Array array;
  for (auto word = first; word != last; ++word) {
    auto integer = integerFromText(*word);
    if (!integer) throw CommandError("-array takes whole numbers, not \"" + *word + "\"");
    array.emplace_back(*integer);
  }
  return Value(std::move(array));
}

}  // namespace

void readDefaults(const DefaultsDomain& domain, ConsoleOutput& out,
                  const std::optional<std::string>& key) {
  if (!key) {
    // The whole domain is described as one value; say() puts the console's prefix on each of its
    // lines.
    out.say(Value(domain.store.all()).description());
    return;
  }
  auto value = domain.store.get(*key);
  if (!value) noSuchDefault(domain, *key);
  // The tool prints a text as it is, everything else in its property-list form.
  out.say(value->isString() ? *value->asString() : value->description());
}

Value defaultsValueFromWords(const Words& typeAndValues) {
  const std::string usage =
      "usage: defaults write KEY -bool true|false | -string TEXT | -int N | -float X | "
      "-array N N …";
  if (typeAndValues.empty()) throw CommandError(usage);
  const std::string& type = typeAndValues.front();
  // Tested before the size check, since an array takes any number of values and the other types
  // exactly one.
  if (type == "-array")
    return integerArrayFromWords(typeAndValues.begin() + 1, typeAndValues.end());
  // `-string two words` arrives as three words and is refused here, hence the hint about quotes.
  if (typeAndValues.size() != 2) throw CommandError(usage + " (quote a text with blanks)");
  const std::string& word = typeAndValues[1];
  if (type == "-bool" || type == "-boolean") return boolFromWord(word);
  if (type == "-string") return Value(word);
  if (type == "-int" || type == "-integer") return integerFromWord(word);
  if (type == "-float") return realFromWord(word);
  throw CommandError("unknown value type \"" + type + "\"; " + usage);
}

// The app's defaults change without a word on screen: the command tells what it changed.
void writeDefault(const DefaultsDomain& domain, ConsoleOutput& out, const std::string& key,
                  const Value& value) {
  domain.store.set(key, value);
  out.say("default " + key + " set to " +
          (value.isString() ? *value.asString() : value.description()));
}

void deleteDefault(const DefaultsDomain& domain, ConsoleOutput& out, const std::string& key) {
  // Checked before removing, so that a missing key is an error and not reported as deleted.
  if (!domain.store.get(key)) noSuchDefault(domain, key);
  domain.store.remove(key);
  out.say("default " + key + " deleted");
}
