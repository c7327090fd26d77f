/*
 * Reads command names off their syntax strings and matches typed words against them. Names and
 * syntaxes are parallel lists: an index found in the one is used in the other, so both must keep
 * the same order. A mistake in typing ends in a CommandError, a faulty table entry in a
 * logic_error.
 */
#include "console/command_table.h"

#include <algorithm>
#include <stdexcept>

#include "console/command_error.h"
#include "console/words.h"

namespace {

bool isNameWord(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

// Stops at the first word with a capital, bracket or bar: "pref record toggle|mute" gives pref,
// record.
Words nameOf(const std::string& syntax) {
  Words name;
  for (const std::string& word : splitWords(syntax)) {
    if (!isNameWord(word)) break;
    name.push_back(word);
  }
  return name;
}

bool beginsWith(const Words& words, const Words& name) {
  return words.size() >= name.size() && std::equal(name.begin(), name.end(), words.begin());
}

}  // namespace

Words commandName(const std::string& syntax, const std::vector<Words>& names) {
  Words name = nameOf(syntax);
  if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) {
    throw std::logic_error("command without a name of its own: " + syntax);
  }
  return name;
}

std::size_t findCommandName(const std::vector<Words>& names,
                            const std::vector<std::string>& syntaxes, const Words& words) {
  if (words.empty()) throw CommandError("no command given");
  std::size_t found = names.size();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Strictly longer wins, whatever the order of adding: "menu close" calls that command and not
    // menu with the title close.
    if (beginsWith(words, names[i]) &&
        (found == names.size() || names[i].size() > names[found].size())) {
      found = i;
    }
  }
  if (found == names.size()) {
    std::string forms;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // No name is empty, as commandName refuses those, so front() is valid here. "sim audio"
      // alone lists the usage of each sim command.
      if (names[i].front() != words.front()) continue;
      forms += (forms.empty() ? "" : " | ") + syntaxes[i];
    }
    if (forms.empty()) throw CommandError("unknown command \"" + words.front() + "\" (try help)");
    throw CommandError("usage: " + forms);
  }
  return found;
}

void checkArity(const std::string& syntax, Arity arity, const Words& arguments) {
  if (arguments.size() < arity.least || arguments.size() > arity.most) {
    throw CommandError("usage: " + syntax);
  }
}
