#pragma once

#include <string>
#include <string_view>
#include <vector>

// The words of a command line, separated by blanks. Double or single quotes keep blanks inside
// a word (`sim app launch "Google Chrome"`); an unterminated quote is a CommandError. A `#` that
// begins a word outside quotes begins a comment: it and the rest of the line are no words.
std::vector<std::string> splitWords(std::string_view line);

// Whether the console skips the line: nothing but blanks, or a comment starting with `#`.
bool isBlankOrComment(std::string_view line);

// WORD as one word of a command line: in quotes when it holds blanks, quotes or a `#`.
std::string quotedIfNeeded(const std::string& word);

// The words again as one line, a blank between each two.
std::string joinWords(const std::vector<std::string>& words);
