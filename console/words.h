#pragma once

#include <string>
#include <string_view>
#include <vector>

// The words of a command line, separated by blanks. Double or single quotes keep blanks inside
// a word (`sim app launch "Google Chrome"`); an unterminated quote is a CommandError.
std::vector<std::string> splitWords(std::string_view line);

// Whether the console skips the line: nothing but blanks, or a comment starting with `#`.
bool isBlankOrComment(std::string_view line);

// The words again as one line, a blank between each two.
std::string joinWords(const std::vector<std::string>& words);
