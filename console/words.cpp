/*
 * Splits a typed line into words in one pass over its characters, and offers the reverse steps of
 * quoting a word and joining several.
 */
#include "console/words.h"

#include <utility>

#include "console/command_error.h"

namespace {
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

std::vector<std::string> splitWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;  // also true for a word that is an empty pair of quotes
  char quote = 0;
  for (char c : line) {
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else {
        word += c;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
      // Set at the opening quote, so that "" still yields an empty word. A quote may also open
      // inside a word: a"b c"d becomes the single word ab cd.
      inWord = true;
    } else if (isBlank(c)) {
      if (inWord) words.push_back(std::exchange(word, {}));
      inWord = false;
    } else if (c == '#' && !inWord) {
      break;  // a comment to the end of the line, as in a shell
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quote) throw CommandError(std::string("unterminated quote ") + quote);
  if (inWord) words.push_back(word);
  return words;
}

bool isBlankOrComment(std::string_view line) {
  for (char c : line) {
    if (!isBlank(c)) return c == '#';
  }
  return true;
}

std::string quotedIfNeeded(const std::string& word) {
  // An empty word is not plain: without quotes it would vanish when the line is split.
  const bool plain = !word.empty() && word.find_first_of(" \t\r\n\"'#") == std::string::npos;
  if (plain) return word;
  const char quote = word.find('"') == std::string::npos ? '"' : '\'';
  return quote + word + quote;
}

std::string joinWords(const std::vector<std::string>& words) {
  std::string text;
  // Words go in as they are, without quotes added.
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}
