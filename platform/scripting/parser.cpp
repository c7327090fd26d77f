/*
 * Builds the syntax tree by recursive descent over the token list, one method per level of
 * binding: comparison, then `as`, then minus, then operands. All methods share one position, which
 * moves forward only when something is accepted; the at… methods look ahead without moving it.
 * Phrases of several words come from the terminology tables and are matched against whole tokens.
 * The first mismatch throws a syntax error at the next token, so there is no partial tree.
 */
#include "platform/scripting/parser.h"

#include <algorithm>
#include <optional>

#include "platform/scripting/lexer.h"

namespace scripting {

namespace {

// The words of the language itself; none of them can name a variable.
constexpr std::string_view kKeywords[] = {"tell", "end", "set", "to", "if",  "then", "else",
                                          "of",   "its", "as",  "is", "not", "equal"};

std::string quotedText(std::string_view text) {
  return "“" + std::string(text) + "”";
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  // The outermost block ends only at the End token; a stray `end` there is read as a statement and
  // refused.
  Script script() { return {block(false)}; }

 private:
  // Statements up to the end of the script, or when enclosed up to the `end` of the block.
  Block block(bool enclosed) {
    Block statements;
    while (true) {
      while (peek().kind == TokenKind::LineEnd) ++position_;
      // The `end` is left in place for enclosedBlock to take. Reaching the end of the script
      // inside a block is reported as a missing `end`.
      if (enclosed ? atPhrase("end") : peek().kind == TokenKind::End) return statements;
      if (peek().kind == TokenKind::End) fail(quotedText("end"));
      statements.push_back(statement());
      // Two statements cannot share a line. The line end itself is skipped on the next round,
      // together with blank lines.
      if (!atLineEnd()) fail("end of line");
    }
  }

  // The rest of a tell or if block after its first line, through the `end` line closing it.
  Block enclosedBlock(std::string_view keyword) {
    // The body has to start on a new line, so `if x then y` on one line is refused.
    if (!atLineEnd()) fail("end of line");
    Block body = block(true);
    expectPhrase("end");
    // A bare `end` closes the block too, but a word after it must match: a tell block closed with
    // `end if` fails.
    if (!atLineEnd()) expectPhrase(keyword);
    return body;
  }

  Statement statement() {
    const std::size_t start = position_;
    auto node = statementNode();
    // The range is taken after the node is parsed, so it runs through the last token of the
    // statement, for a block including its `end` line.
    return {std::move(node), rangeFrom(start)};
  }

  decltype(Statement::node) statementNode() {
    if (acceptPhrase("tell")) {
      ExpressionPtr target = expression();
      return TellStatement{std::move(target), enclosedBlock("tell")};
    }
    if (acceptPhrase("if")) {
      ExpressionPtr condition = expression();
      expectPhrase("then");
      return IfStatement{std::move(condition), enclosedBlock("if")};
    }
    // `set volume` is a command, any other `set` an assignment.
    if (atPhrase("set") && !termAt(commandTerms())) {
      ++position_;
      if (!atVariableName()) fail("variable name");
      std::string variable = tokens_[position_++].text;
      expectPhrase("to");
      return Assignment{std::move(variable), expression()};
    }
    return ExpressionStatement{expression()};
  }

  ExpressionPtr expression() {
    const std::size_t start = position_;
    ExpressionPtr left = coercion();
    const std::optional<bool> equal = comparisonOperator();
    // There is at most one comparison per expression: in `a = b = c` the second `=` is left over,
    // and the statement fails because it expected the end of the line. Parentheses allow nesting.
    if (!equal) return left;
    ExpressionPtr right = coercion();
    return make(Comparison{*equal, std::move(left), std::move(right)}, start);
  }

  // `=`, `is` and `is equal to` give true; `≠`, `is not` and `is not equal to` give false.
  std::optional<bool> comparisonOperator() {
    if (acceptSymbol("=")) return true;
    if (acceptSymbol("≠")) return false;
    if (!acceptPhrase("is")) return std::nullopt;
    const bool equal = !acceptPhrase("not");
    if (acceptPhrase("equal")) expectPhrase("to");
    return equal;
  }

  ExpressionPtr coercion() {
    const std::size_t start = position_;
    ExpressionPtr operand = unary();
    // Repeated coercions group from the left: `x as text as integer` makes text first and then an
    // integer from it. The start stays the same, so each wider node covers the whole stretch so
    // far.
    while (acceptPhrase("as")) {
      const std::optional<ValueClass> valueClass = acceptTerm(valueClassTerms());
      if (!valueClass) fail("class name");
      operand = make(Coercion{std::move(operand), *valueClass}, start);
    }
    return operand;
  }

  ExpressionPtr unary() {
    const std::size_t start = position_;
    // Minus binds tighter than `as`, so `-5 as text` negates first and then makes text.
    if (acceptSymbol("-")) return make(Negation{unary()}, start);
    return operand();
  }

  ExpressionPtr operand() {
    const std::size_t start = position_;
    // `its` leaves no trace in the tree except in the range, but it must be followed by a property
    // or an element.
    const bool its = acceptPhrase("its");
    // The tables are tried before variables, and properties before element classes, so a word
    // found in two tables takes its meaning from the first one tried.
    if (const auto property = acceptTerm(propertyTerms())) {
      return make(PropertyExpression{*property, container()}, start);
    }
    if (const auto elementClass = acceptTerm(elementClassTerms())) {
      // The key is read before the container, which settles where `of` goes: in `window x of y`
      // the x is a plain variable and the `of` belongs to the window.
      ExpressionPtr key = elementKey();
      return make(ElementExpression{*elementClass, std::move(key), container()}, start);
    }
    if (its) fail("class name");
    if (const auto command = acceptTerm(commandTerms())) {
      return make(commandExpression(*command), start);
    }
    // The reference stays valid after the position moves, because the token list does not change
    // during parsing.
    const Token& token = peek();
    if (token.kind == TokenKind::Integer || token.kind == TokenKind::Text) {
      ++position_;
      if (token.kind == TokenKind::Integer) return make(Literal{token.integer}, start);
      return make(Literal{token.text}, start);
    }
    if (acceptSymbol("(")) {
      ExpressionPtr inner = expression();
      if (!acceptSymbol(")")) fail(quotedText(")"));
      // The inner node is returned as it is, so its own range leaves out the parentheses; a node
      // built around it starts at the opening one.
      return inner;
    }
    if (atVariableName()) {
      ++position_;
      return make(VariableReference{token.text}, start);
    }
    fail("expression");
  }

  // The index or name after a class name, when one follows.
  ExpressionPtr elementKey() {
    // Only these can begin a key. A keyword such as `of` or a known term cannot, so `window of …`
    // has no key and the evaluator uses number 1.
    const TokenKind kind = peek().kind;
    if (kind == TokenKind::Integer || kind == TokenKind::Text || atSymbol("(") ||
        atVariableName()) {
      return operand();
    }
    return nullptr;
  }

  // The container is an operand that may have its own `of`, so chains nest to the right: in `value
  // of checkbox 1 of window 1` the window is the checkbox's container, not the value's.
  ExpressionPtr container() { return acceptPhrase("of") ? operand() : nullptr; }

  CommandExpression commandExpression(CommandName command) {
    if (command == CommandName::VolumeSettings) return {command, nullptr};
    if (command == CommandName::SetVolume) expectPhrase(phrase(PropertyName::InputVolume));
    // The argument stops before a comparison, so `get x = 1` compares the result of `get x` with
    // 1, while `get x as text` coerces x inside the command.
    return {command, coercion()};
  }

  // The position never passes the End token, since no accept method matches it, so this index
  // stays in range.
  const Token& peek() const { return tokens_[position_]; }

  bool atLineEnd() const {
    return peek().kind == TokenKind::LineEnd || peek().kind == TokenKind::End;
  }

  bool atSymbol(std::string_view symbol) const {
    return peek().kind == TokenKind::Symbol && peek().text == symbol;
  }

  bool acceptSymbol(std::string_view symbol) {
    if (!atSymbol(symbol)) return false;
    ++position_;
    return true;
  }

  // The number of tokens the phrase takes when the next words spell it, else 0.
  std::size_t spelled(std::string_view phrase) const {
    // Takes one word of the phrase per token. For "equal to", the space is at 5: "equal" is
    // compared and 6 characters are dropped, leaving "to". That has no space, so all of it is
    // compared and dropped, and the answer is 2. Running off the tokens is impossible because End
    // is not a word.
    std::size_t index = position_;
    while (!phrase.empty()) {
      const std::size_t space = std::min(phrase.find(' '), phrase.size());
      const Token& token = tokens_[index];
      if (token.kind != TokenKind::Word || !sameWord(token.text, phrase.substr(0, space))) {
        return 0;
      }
      ++index;
      phrase.remove_prefix(std::min(space + 1, phrase.size()));
    }
    return index - position_;
  }

  bool atPhrase(std::string_view phrase) const { return spelled(phrase) != 0; }

  bool acceptPhrase(std::string_view phrase) {
    const std::size_t length = spelled(phrase);
    // A phrase that does not match has length 0, so the position stays put and other readings can
    // be tried.
    position_ += length;
    return length != 0;
  }

  void expectPhrase(std::string_view phrase) {
    if (!acceptPhrase(phrase)) fail(quotedText(phrase));
  }

  // The first term of the table that the next words spell.
  template <class Meaning>
  const Term<Meaning>* termAt(std::span<const Term<Meaning>> terms) const {
    // The table's order decides: a term that begins with the words of a shorter one has to stand
    // before it, or the shorter one is taken and the rest is left over.
    const auto term = std::find_if(terms.begin(), terms.end(), [&](const Term<Meaning>& each) {
      return atPhrase(each.phrase);
    });
    return term == terms.end() ? nullptr : &*term;
  }

  template <class Meaning>
  std::optional<Meaning> acceptTerm(std::span<const Term<Meaning>> terms) {
    const Term<Meaning>* term = termAt(terms);
    if (!term) return std::nullopt;
    position_ += spelled(term->phrase);
    return term->meaning;
  }

  // The phrase of the term that the next words spell, if any.
  std::optional<std::string_view> anyTermAt() const {
    // The order matters only for which phrase an error message shows; atVariableName just asks
    // whether there is one.
    if (const auto* term = termAt(elementClassTerms())) return term->phrase;
    if (const auto* term = termAt(propertyTerms())) return term->phrase;
    if (const auto* term = termAt(commandTerms())) return term->phrase;
    if (const auto* term = termAt(valueClassTerms())) return term->phrase;
    return std::nullopt;
  }

  bool atKeyword() const {
    return std::any_of(std::begin(kKeywords), std::end(kKeywords),
                       [&](std::string_view keyword) { return atPhrase(keyword); });
  }

  bool atVariableName() const {
    // A term of several words rules out a name only when all its words follow, so the test depends
    // on the tokens after this one as well.
    return peek().kind == TokenKind::Word && !atKeyword() && !anyTermAt();
  }

  // The next token as syntax errors name it.
  std::string found() const {
    const Token& token = peek();
    switch (token.kind) {
      case TokenKind::Word:
        // A term is named by its full phrase from the table, a keyword as the script wrote it, and
        // any other word just as an identifier.
        if (const auto term = anyTermAt()) return quotedText(*term);
        return atKeyword() ? quotedText(token.text) : "identifier";
      case TokenKind::Integer:
        return "number";
      case TokenKind::Text:
        return quotedText("\"");
      case TokenKind::Symbol:
        return quotedText(token.text);
      case TokenKind::LineEnd:
        return "end of line";
      case TokenKind::End:
        break;
    }
    return "end of script";
  }

  [[noreturn]] void fail(const std::string& expected) const {
    // The error points at the token that did not fit, which has not been taken yet.
    throw ScriptError{error_number::kSyntax, "Expected " + expected + " but found " + found() + ".",
                      std::nullopt, peek().range};
  }

  template <class Node>
  ExpressionPtr make(Node node, std::size_t start) const {
    return std::make_unique<Expression>(Expression{std::move(node), rangeFrom(start)});
  }

  // From the token at start through the last token taken.
  SourceRange rangeFrom(std::size_t start) const {
    const SourceRange& first = tokens_[start].range;
    // At least one token must have been taken since start. In a script where `1 as text` begins at
    // byte 2, the last token starts at 7 with length 4, so the range is {2, 9}.
    const SourceRange& last = tokens_[position_ - 1].range;
    return {first.start, last.start + last.length - first.start};
  }

  std::vector<Token> tokens_;
  std::size_t position_ = 0;
};

}  // namespace

Script compile(std::string_view source) {
  // The whole source is lexed before parsing starts, so an unreadable character on the last line
  // is reported ahead of a syntax error on the first. The tree keeps its own strings and byte
  // offsets, and so does not need the source to stay alive.
  return Parser(lex(source)).script();
}

}  // namespace scripting
