#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/command_table.h"

// What the word being typed can become.
struct WordCompletions {
  std::vector<std::string> words;
  // The word is a path: the file names the terminal offers.
  bool fileNames = false;
};

// Completes the word being typed at the console's prompt from the command table: the next word
// of a command's name, and for an argument what its syntax names: a switch (S), an item of the
// menu on screen (TITLE), a file (PATH) or one of listed words (on|off, [regular|accessory]).
class WordCompleter {
 public:
  using MenuTitles = std::function<std::vector<std::string>()>;
  WordCompleter(const CommandTable& commands, MenuTitles menuTitles);

  // `before` is the line up to the word being typed, `partial` what of it is typed so far.
  WordCompletions complete(std::string_view before, std::string_view partial) const;

 private:
  void completeArgument(const Command& command, const Words& typed, std::size_t position,
                        std::string_view partial, WordCompletions& completions) const;

  const CommandTable& commands_;
  MenuTitles menuTitles_;
};
