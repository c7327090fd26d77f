#include "console/command_help.h"

#include <algorithm>
#include <sstream>

#include "console/command_error.h"
#include "console/words.h"

namespace {

// Help lines fit a terminal of 100 columns, with the console's "# " in front.
constexpr std::size_t kHelpWidth = 100 - 2;
// Long forms push their help further right instead of widening the whole column.
constexpr std::size_t kHelpColumn = 28;

// One command's help: its syntax, then its help text, wrapped at word boundaries under the
// help column.
std::vector<std::string> helpLines(const CommandHelp& command) {
  std::vector<std::string> lines;
  std::string line = command.syntax;
  std::size_t column = std::max(kHelpColumn, command.syntax.size() + 2);
  line.resize(column, ' ');
  bool lineHasWords = false;
  std::istringstream words(command.help);  // plain text: its quotes are no command quotes
  for (std::string word; words >> word;) {
    if (lineHasWords && line.size() + 1 + word.size() > kHelpWidth) {
      lines.push_back(line);
      line = std::string(kHelpColumn, ' ');
      lineHasWords = false;
    }
    line += (lineHasWords ? " " : "") + word;
    lineHasWords = true;
  }
  lines.push_back(line);
  return lines;
}

bool beginsWith(const Words& name, const Words& words) {
  return name.size() >= words.size() && std::equal(words.begin(), words.end(), name.begin());
}

}  // namespace

std::vector<std::string> helpFor(const std::vector<Words>& names,
                                 const std::vector<CommandHelp>& helps, const Words& words) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!beginsWith(names[i], words)) continue;
    for (std::string& line : helpLines(helps[i])) lines.push_back(std::move(line));
  }
  if (lines.empty()) {
    throw CommandError("no command \"" + joinWords(words) + "\" (try help)");
  }
  return lines;
}
