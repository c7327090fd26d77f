#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scripting/ast.h"
#include "platform/scripting/scripting_host.h"
#include "platform/scripting/standard_additions.h"
#include "platform/scripting/system_events.h"

namespace scripting {

// Runs a compiled script once against the host. Errors are thrown as ScriptError with the
// range of the innermost failing expression or statement.
class Evaluator {
 public:
  Evaluator(ScriptingHost& host, std::string clientName)
      : systemEvents_(host, std::move(clientName)), standardAdditions_(host) {}

  // The script's result: the value of the last statement run, if it gave one.
  std::optional<ScriptValue> run(const Script& script);

 private:
  void execute(const Block& block);
  void execute(const Statement& statement);
  void execute(const TellStatement& tell);
  void execute(const IfStatement& conditional);
  void execute(const Assignment& assignment);
  void execute(const ExpressionStatement& statement);

  std::optional<ScriptValue> evaluate(const Expression& expression);
  // The expression's value; throws when it gives no result.
  ScriptValue valueOf(const Expression& expression);
  std::optional<ScriptValue> evaluate(const Literal& literal);
  std::optional<ScriptValue> evaluate(const VariableReference& variable);
  std::optional<ScriptValue> evaluate(const ElementExpression& element);
  std::optional<ScriptValue> evaluate(const PropertyExpression& property);
  std::optional<ScriptValue> evaluate(const CommandExpression& command);
  std::optional<ScriptValue> evaluate(const Coercion& coercion);
  std::optional<ScriptValue> evaluate(const Negation& negation);
  std::optional<ScriptValue> evaluate(const Comparison& comparison);

  // The commands of System Events are sent to the tell target; outside one nobody handles them.
  void requireSystemEventsTarget(CommandName command) const;

  SystemEvents systemEvents_;
  StandardAdditions standardAdditions_;
  std::map<std::string, ScriptValue> variables_;
  // The targets of the tell blocks being run, innermost last.
  std::vector<ObjectReference> targets_;
  std::optional<ScriptValue> result_;
};

}  // namespace scripting
