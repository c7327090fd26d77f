#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One changed value of the world's state: its value before and after (null when absent), and
// the whole state after, for the words that need a neighbour (a device's name, whether the
// preferences window is on screen).
struct StateChange {
  const nlohmann::json& before;
  const nlohmann::json& after;
  const nlohmann::json& afterState;
};

using Phrases = std::vector<std::string>;

struct StatePhrase {
  // A JSON pointer into the state, e.g. "/popover/shown".
  std::string_view path;
  // The words for a change of that value; none for a change nobody sees.
  std::function<Phrases(const StateChange&)> describe;
};

// The paths that have words of their own, in the order they are told.
std::span<const StatePhrase> statePhrases();

// "Safari hidden": EVENT of another application, named SUBJECT when it has a name.
std::string otherAppEventWords(std::string_view event, const std::optional<std::string>& subject);
