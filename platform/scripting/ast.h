#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/scripting/script_error.h"
#include "platform/scripting/script_value.h"
#include "platform/scripting/terminology.h"

namespace scripting {

// The syntax tree of a compiled script. Every node knows its stretch of source, which run-time
// errors report.

struct Expression;
using ExpressionPtr = std::unique_ptr<Expression>;

// An integer or text literal.
struct Literal {
  ScriptValue value;
};

struct VariableReference {
  std::string name;  // as written
};

// `checkbox "Do Not Disturb" of window 1`; without a key the element is number 1, without a
// container it belongs to the tell target.
struct ElementExpression {
  ElementClass elementClass;
  ExpressionPtr key;
  ExpressionPtr container;
};

// `value of …`; without a container, a property of the tell target.
struct PropertyExpression {
  PropertyName property;
  ExpressionPtr container;
};

// A command with its direct parameter (for `set volume`, its input volume), if it takes one.
struct CommandExpression {
  CommandName command;
  ExpressionPtr argument;
};

struct Coercion {
  ExpressionPtr operand;
  ValueClass valueClass;
};

struct Negation {
  ExpressionPtr operand;
};

// `=` and its synonyms when `equal` is true; `≠` and its synonyms otherwise.
struct Comparison {
  bool equal;
  ExpressionPtr left;
  ExpressionPtr right;
};

struct Expression {
  std::variant<Literal, VariableReference, ElementExpression, PropertyExpression, CommandExpression,
               Coercion, Negation, Comparison>
      node;
  SourceRange range;
};

struct Statement;
using Block = std::vector<Statement>;

struct TellStatement {
  ExpressionPtr target;
  Block body;
};

struct IfStatement {
  ExpressionPtr condition;
  Block body;
};

// `set name to value`.
struct Assignment {
  std::string variable;  // as written
  ExpressionPtr value;
};

struct ExpressionStatement {
  ExpressionPtr expression;
};

struct Statement {
  std::variant<TellStatement, IfStatement, Assignment, ExpressionStatement> node;
  SourceRange range;
};

struct Script {
  Block body;
};

}  // namespace scripting
