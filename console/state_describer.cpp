/*
 * Walks two JSON states together and puts their differences into words. Equal values end the walk
 * at once, a path with a phrase hands its whole subtree to that phrase, and otherwise the walk
 * goes down into the keys of both sides. The final state travels along unchanged, so that a phrase
 * can look up facts outside its own path. The lines gather in one shared list in the order of the
 * walk.
 */
#include "console/state_describer.h"

#include <algorithm>
#include <set>
#include <utility>

#include "console/state_phrases.h"

namespace {

using nlohmann::json;

// Lets member return a reference for a missing key. It is null, so a missing key and a null value
// compare as equal.
const json kAbsent;

const StatePhrase* phraseAt(std::string_view path) {
  for (const StatePhrase& phrase : statePhrases()) {
    if (phrase.path == path) return &phrase;
  }
  return nullptr;
}

// The place of the first phrase at or below `path`: related changes are told in the order of
// the phrases, values without words of their own last.
std::size_t rankOf(std::string_view path) {
  const auto phrases = statePhrases();
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    // The slash test keeps to whole steps: `/menu` ranks with `/menu` or `/menu/items`, but not
    // with `/menus`.
    const std::string_view candidate = phrases[i].path;
    if (candidate.starts_with(path) &&
        (candidate.size() == path.size() || candidate[path.size()] == '/')) {
      return i;
    }
  }
  return phrases.size();
}

const json& member(const json& object, const std::string& key) {
  if (!object.is_object()) return kAbsent;
  auto found = object.find(key);
  return found == object.end() ? kAbsent : *found;
}

// "/popover/behavior" reads "popover.behavior".
std::string readable(const std::string& path) {
  std::string text = path.substr(path.empty() ? 0 : 1);
  std::replace(text.begin(), text.end(), '/', '.');
  return text.empty() ? "state" : text;
}

bool objectOrAbsent(const json& value) {
  return value.is_object() || value.is_null();
}

void describe(const std::string& path, const json& before, const json& after,
              const json& afterState, Phrases& phrases) {
  if (before == after) return;
  // The phrase speaks for everything below its path, even when it returns no lines.
  if (const StatePhrase* phrase = phraseAt(path)) {
    for (std::string& line : phrase->describe({before, after, afterState})) {
      phrases.push_back(std::move(line));
    }
    return;
  }
  // An object that appears or goes is told by what appears or goes inside it.
  if (!objectOrAbsent(before) || !objectOrAbsent(after)) {
    // Lists without a phrase end here as well; their elements are not compared one by one.
    phrases.push_back(readable(path) + " changed");
    return;
  }
  // Keys of both sides, so that removed ones are visited too.
  std::set<std::string> keys;
  for (const json* side : {&before, &after}) {
    if (side->is_object()) {
      for (const auto& [key, value] : side->items()) keys.insert(key);
    }
  }
  std::vector<std::pair<std::size_t, std::string>> ordered;
  for (const std::string& key : keys) ordered.emplace_back(rankOf(path + "/" + key), key);
  // Equal ranks fall back to the key, which puts keys without a phrase last and in alphabetical
  // order.
  std::sort(ordered.begin(), ordered.end());
  for (const auto& [rank, key] : ordered) {
    describe(path + "/" + key, member(before, key), member(after, key), afterState, phrases);
  }
}

}  // namespace

std::vector<std::string> describeStateChanges(const json& before, const json& after) {
  Phrases phrases;
  describe("", before, after, after, phrases);
  return phrases;
}
