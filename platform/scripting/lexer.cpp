/*
 * Cuts source text into tokens in one pass from left to right. The main loop looks at the next
 * byte and hands over to a reader for that kind of token, which moves the shared position past it
 * and then records the token with its byte range. Line ends become tokens because the parser needs
 * them to end statements. Comparing words without regard to case is done here too, for the parser
 * and for variable names.
 */
#include "platform/scripting/lexer.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace scripting {

namespace {

// It takes three bytes in UTF-8, so it is compared as a string and not as one char.
constexpr std::string_view kNotEqualSign = "≠";

bool isWordStart(char c) {
  // The cast matters: bytes of non-ASCII characters can be negative as char, and passing those to
  // the cctype functions is undefined.
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isWordPart(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c));
}

class Lexer {
 public:
  explicit Lexer(std::string_view source) : source_(source) {}

  // Moves the token list out at the end, so it is meant to be called once per lexer.
  std::vector<Token> tokens() {
    while (position_ < source_.size()) {
      const char c = source_[position_];
      if (c == ' ' || c == '\t') {
        ++position_;
      } else if (c == '\n' || c == '\r') {
        lineEnd();
      } else if (source_.substr(position_, 2) == "--") {
        // This test has to come before the one for a single `-`, or a comment would become two
        // minus signs. It stops in front of the line break, which still gives its own token; a
        // comment on the last line finds none and runs to the end of the source.
        position_ = std::min(source_.find_first_of("\r\n", position_), source_.size());
      } else if (c == '"') {
        text();
      } else if (isDigit(c)) {
        integer();
      } else if (isWordStart(c)) {
        word();
      } else if (c == '(' || c == ')' || c == '=' || c == '-') {
        symbol(1);
      } else if (source_.substr(position_, kNotEqualSign.size()) == kNotEqualSign) {
        symbol(kNotEqualSign.size());
      } else {
        throw syntaxError("expression", "unknown token", {position_, 1});
      }
    }
    // The End token is empty and sits just past the last byte. The parser reads ahead without
    // bounds checks and relies on it to stop.
    tokens_.push_back({TokenKind::End, "", 0, {source_.size(), 0}});
    return std::move(tokens_);
  }

 private:
  static ScriptError syntaxError(std::string_view expected, std::string_view found,
                                 SourceRange range) {
    return {error_number::kSyntax,
            "Expected " + std::string(expected) + " but found " + std::string(found) + ".",
            std::nullopt, range};
  }

  void add(TokenKind kind, std::size_t start, std::string text, std::int32_t integer = 0) {
    // The length is taken from the current position, so a reader must move past its token before
    // calling this.
    tokens_.push_back({kind, std::move(text), integer, {start, position_ - start}});
  }

  void lineEnd() {
    const std::size_t start = position_;
    // A Windows line break counts as one line end of two bytes, not two line ends.
    position_ += source_.substr(position_, 2) == "\r\n" ? 2 : 1;
    add(TokenKind::LineEnd, start, "");
  }

  void text() {
    // The range covers the quotes and the escapes as written, while the contents are decoded:
    // `"a\"b"` takes 6 bytes of source but holds 3 characters. Line breaks inside the quotes are
    // kept as contents.
    const std::size_t start = position_++;
    std::string contents;
    while (position_ < source_.size() && source_[position_] != '"') {
      char c = source_[position_++];
      if (c == '\\' && position_ < source_.size()) c = escaped(source_[position_++]);
      contents += c;
    }
    if (position_ == source_.size()) {
      throw syntaxError("“\"”", "end of script", {source_.size(), 0});
    }
    ++position_;
    add(TokenKind::Text, start, std::move(contents));
  }

  char escaped(char c) const {
    switch (c) {
      case '"':
      case '\\':
        return c;
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      default:
        // Both characters of the escape have been taken by now, so the backslash is two bytes
        // back.
        throw syntaxError("“\"”", "unknown token", {position_ - 2, 2});
    }
  }

  void integer() {
    const std::size_t start = position_;
    while (position_ < source_.size() && isDigit(source_[position_])) ++position_;
    std::int32_t value = 0;
    const auto [end, failure] =
        std::from_chars(source_.data() + start, source_.data() + position_, value);
    // There is at least one digit, so the failure left is a value out of range: 2147483647 is
    // read, 2147483648 is refused. A minus sign is a token of its own and plays no part in this
    // check.
    if (failure != std::errc()) {
      throw ScriptError{error_number::kNumericOverflow,
                        "The result of a numeric operation was too large.", std::nullopt,
                        SourceRange{start, position_ - start}};
    }
    add(TokenKind::Integer, start, "", value);
  }

  void word() {
    const std::size_t start = position_;
    while (position_ < source_.size() && isWordPart(source_[position_])) ++position_;
    add(TokenKind::Word, start, std::string(source_.substr(start, position_ - start)));
  }

  void symbol(std::size_t length) {
    const std::size_t start = position_;
    position_ += length;
    add(TokenKind::Symbol, start, std::string(source_.substr(start, length)));
  }

  std::string_view source_;
  std::size_t position_ = 0;
  std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> lex(std::string_view source) {
  return Lexer(source).tokens();
}

bool sameWord(std::string_view a, std::string_view b) {
  // With both ends given, std::equal also compares the lengths, so "tell" does not match "tells".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Two words that sameWord accepts get the same key here, so a map can find names without regard to
// case.
std::string wordKey(std::string_view word) {
  std::string key(word);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace scripting
