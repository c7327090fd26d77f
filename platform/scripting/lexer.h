#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scripting/script_error.h"

namespace scripting {

enum class TokenKind { Word, Integer, Text, Symbol, LineEnd, End };

struct Token {
  TokenKind kind;
  // A word as written, a text literal's contents, or a symbol ("(", ")", "=", "≠", "-").
  std::string text;
  std::int32_t integer = 0;
  SourceRange range;
};

// Splits AppleScript source into tokens, dropping spaces and `--` comments; the last token
// is End. Throws a ScriptError for text it cannot read.
std::vector<Token> lex(std::string_view source);

// AppleScript words (keywords, terms and variable names) ignore case.
bool sameWord(std::string_view a, std::string_view b);
std::string wordKey(std::string_view word);

}  // namespace scripting
