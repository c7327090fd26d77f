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

void CommandTable::add(Command command) {
  Words name = nameOf(command.syntax);
  if (name.empty() || std::find(names_.begin(), names_.end(), name) != names_.end()) {
    throw std::logic_error("command without a name of its own: " + command.syntax);
  }
  commands_.push_back(std::move(command));
  names_.push_back(std::move(name));
}

CommandTable::Match CommandTable::find(const Words& words) const {
  if (words.empty()) throw CommandError("no command given");
  std::size_t found = commands_.size();
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    if (beginsWith(words, names_[i]) &&
        (found == commands_.size() || names_[i].size() > names_[found].size())) {
      found = i;
    }
  }
  if (found == commands_.size()) {
    std::string forms;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
      if (names_[i].front() != words.front()) continue;
      forms += (forms.empty() ? "" : " | ") + commands_[i].syntax;
    }
    if (forms.empty()) throw CommandError("unknown command \"" + words.front() + "\" (try help)");
    throw CommandError("usage: " + forms);
  }
  const Command& command = commands_[found];
  Words arguments(words.begin() + static_cast<std::ptrdiff_t>(names_[found].size()), words.end());
  if (arguments.size() < command.arity.least || arguments.size() > command.arity.most) {
    throw CommandError("usage: " + command.syntax);
  }
  return {&command, std::move(arguments)};
}
