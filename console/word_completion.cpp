#include "console/word_completion.h"

#include <algorithm>
#include <sstream>

#include "console/command_error.h"
#include "console/switch_names.h"
#include "console/words.h"

namespace {

// The words of a line that is still being typed: an opening quote of the word being typed is
// not yet closed.
Words typedWords(std::string_view before) {
  try {
    return splitWords(before);
  } catch (const CommandError&) {
    // An unterminated quote must not throw out of completion; the line then counts as empty, so
    // the first words of commands are offered.
    return {};
  }
}

// The argument placeholders of a syntax such as "sim app launch NAME [regular|accessory]".
Words placeholdersOf(const Command& command, std::size_t nameLength) {
  // The syntax starts with the command's own name, so it must hold at least nameLength words.
  Words words = splitWords(command.syntax);
  return Words(words.begin() + static_cast<std::ptrdiff_t>(nameLength), words.end());
}

// "[regular|accessory|prohibited]" and "on|off" list their words.
Words listedWords(std::string placeholder) {
  if (placeholder.size() > 1 && placeholder.front() == '[' && placeholder.back() == ']') {
    placeholder = placeholder.substr(1, placeholder.size() - 2);
  }
  if (placeholder.find('|') == std::string::npos) return {};
  Words words;
  std::size_t start = 0;
  // For "on|off" the bar at 2 yields "on" and moves start to 3; the last word has no bar after it
  // and is added below the loop.
  for (std::size_t bar; (bar = placeholder.find('|', start)) != std::string::npos;) {
    words.push_back(placeholder.substr(start, bar - start));
    start = bar + 1;
  }
  words.push_back(placeholder.substr(start));
  return words;
}

// A menu title's words: a title is text, its quotes are no command quotes.
Words blankSeparated(const std::string& text) {
  std::istringstream stream(text);
  Words words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

bool beginsWith(const Words& words, const Words& prefix) {
  return words.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), words.begin());
}

void addIfItBegins(std::string_view partial, std::string word, WordCompletions& completions) {
  if (!word.starts_with(partial)) return;
  if (std::find(completions.words.begin(), completions.words.end(), word) !=
      completions.words.end()) {
    return;
  }
  completions.words.push_back(std::move(word));
}

}  // namespace

WordCompleter::WordCompleter(const CommandTable& commands, MenuTitles menuTitles)
    : commands_(commands), menuTitles_(std::move(menuTitles)) {}

WordCompletions WordCompleter::complete(std::string_view before, std::string_view partial) const {
  const Words typed = typedWords(before);
  WordCompletions completions;
  for (std::size_t i = 0; i < commands_.commands().size(); ++i) {
    const Words& name = commands_.names()[i];
    if (typed.size() < name.size()) {
      // After "sim app", a command named "sim app launch" offers "launch".
      if (beginsWith(name, typed)) addIfItBegins(partial, name[typed.size()], completions);
    } else if (beginsWith(typed, name)) {
      completeArgument(commands_.commands()[i], typed, typed.size() - name.size(), partial,
                       completions);
    }
  }
  return completions;
}

void WordCompleter::completeArgument(const Command& command, const Words& typed,
                                     std::size_t position, std::string_view partial,
                                     WordCompletions& completions) const {
  const Words placeholders = placeholdersOf(command, typed.size() - position);
  if (position >= command.arity.most || placeholders.empty()) return;
  // A title of several words is typed as several arguments.
  const std::string& placeholder = placeholders[std::min(position, placeholders.size() - 1)];
  if (placeholder == "S") {
    for (const SwitchName& named : switchNames()) {
      addIfItBegins(partial, std::string(named.word), completions);
    }
  } else if (placeholder == "TITLE" && position == 0) {
    // A whole title at once, quoted as the line needs it: a title of several words works only
    // whole.
    for (const std::string& title : menuTitles_()) {
      if (title.starts_with(partial)) addIfItBegins({}, quotedIfNeeded(title), completions);
    }
  } else if (placeholder == "TITLE") {
    const Words titleSoFar(typed.end() - static_cast<std::ptrdiff_t>(position), typed.end());
    for (const std::string& title : menuTitles_()) {
      const Words titleWords = blankSeparated(title);
      if (titleWords.size() > position && beginsWith(titleWords, titleSoFar)) {
        addIfItBegins(partial, titleWords[position], completions);
      }
    }
  } else if (placeholder == "PATH" || placeholder == "FILE") {
    completions.fileNames = true;
  } else {
    for (std::string& word : listedWords(placeholder)) addIfItBegins(partial, word, completions);
  }
}
