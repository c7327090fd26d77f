/*
 * Walks the syntax tree and carries it out directly, sending commands and property reads to System
 * Events or the standard additions. The execute overloads handle statements and leave the script's
 * result in shared state; the evaluate overloads handle expressions and return a value, or nothing
 * for commands that give none. Tell blocks keep a stack of targets that elements, properties and
 * some commands fall back on. Failures travel as ScriptError and pick up a source range on the way
 * out.
 */
#include "platform/scripting/evaluator.h"

#include <limits>
#include <span>

#include "platform/scripting/lexer.h"

namespace scripting {

namespace {

ScriptError cantGet(const std::string& what) {
  return {error_number::kCantGet, "Can’t get " + what + "."};
}

// Run-time errors report the innermost part of the script that failed.
template <class Run>
auto reportingRange(const SourceRange& range, Run run) {
  // The innermost call catches first and fills the range; the outer ones find it set and pass the
  // error on unchanged. The catch must be by reference, with a bare throw, so that the range stays
  // on the error being rethrown.
  try {
    return run();
  } catch (ScriptError& error) {
    if (!error.range) error.range = range;
    throw;
  }
}

}  // namespace

// Variables and the result stay in the evaluator after a run, so an evaluator used twice would
// start with what the first run left.
std::optional<ScriptValue> Evaluator::run(const Script& script) {
  execute(script.body);
  return result_;
}

void Evaluator::execute(const Block& block) {
  // The first statement that throws ends the block; the effects of those before it remain.
  for (const Statement& statement : block) execute(statement);
}

void Evaluator::execute(const Statement& statement) {
  reportingRange(statement.range,
                 [&] { std::visit([&](const auto& node) { execute(node); }, statement.node); });
}

void Evaluator::execute(const TellStatement& tell) {
  // The target is worked out before it is pushed, so a nested `tell window 1` still finds its
  // window in the outer block's target. Only references that System Events owns get onto the
  // stack, which the other methods rely on.
  targets_.push_back(reportingRange(tell.target->range, [&] {
    ScriptValue target = valueOf(*tell.target);
    auto* reference = std::get_if<ObjectReference>(&target);
    // System Events is the one scriptable application of this Mac.
    if (!reference || !SystemEvents::owns(*reference)) throw cantGet(sourceText(target));
    return std::move(*reference);
  }));
  execute(tell.body);
  targets_.pop_back();
}

void Evaluator::execute(const IfStatement& conditional) {
  const bool holds = reportingRange(conditional.condition->range,
                                    [&] { return asBoolean(valueOf(*conditional.condition)); });
  // When the condition is false the result is left alone: after `set x to 5`, a skipped `if` still
  // leaves 5 as the script's result.
  if (holds) execute(conditional.body);
}

void Evaluator::execute(const Assignment& assignment) {
  ScriptValue value = valueOf(*assignment.value);
  // The key is the lower-case name, so `Count` and `count` are one variable. The map takes a copy
  // because the value is also the statement's result.
  variables_.insert_or_assign(wordKey(assignment.variable), value);
  result_ = std::move(value);
}

void Evaluator::execute(const ExpressionStatement& statement) {
  // A command that gives nothing clears the result of earlier statements.
  result_ = evaluate(*statement.expression);
}

std::optional<ScriptValue> Evaluator::evaluate(const Expression& expression) {
  return reportingRange(expression.range, [&] {
    return std::visit([&](const auto& node) { return evaluate(node); }, expression.node);
  });
}

ScriptValue Evaluator::valueOf(const Expression& expression) {
  std::optional<ScriptValue> value = evaluate(expression);
  // The operand ended normally, so no error has passed through its own reportingRange. The range
  // is given here; otherwise the enclosing expression would be blamed.
  if (!value) {
    throw ScriptError{error_number::kNoResult,
                      "No result was returned from some part of this expression.", std::nullopt,
                      expression.range};
  }
  return std::move(*value);
}

std::optional<ScriptValue> Evaluator::evaluate(const Literal& literal) {
  return literal.value;
}

std::optional<ScriptValue> Evaluator::evaluate(const VariableReference& variable) {
  // The lookup uses the lower-case key, while the message below shows the name as the script wrote
  // it.
  const auto found = variables_.find(wordKey(variable.name));
  if (found == variables_.end()) {
    throw ScriptError{error_number::kVariableNotDefined,
                      "The variable " + variable.name + " is not defined."};
  }
  return found->second;
}

std::optional<ScriptValue> Evaluator::evaluate(const ElementExpression& element) {
  // Builds a path and looks nothing up for this element itself. The key decides between index and
  // name: `window` alone means window 1, `window 2` goes by index and `window "Main"` by name.
  ElementSpecifier specifier{element.elementClass, 1};
  if (element.key) {
    const ScriptValue key = valueOf(*element.key);
    if (const auto* index = std::get_if<std::int32_t>(&key)) {
      specifier.key = *index;
    } else if (const auto* name = std::get_if<std::string>(&key)) {
      specifier.key = *name;
    } else {
      throw cantGet(std::string(phrase(element.elementClass)) + " " + sourceText(key));
    }
  }
  // An application stands alone; any other element belongs to its container.
  ObjectReference reference;
  // For an application a written container is not even evaluated.
  if (element.elementClass != ElementClass::Application) {
    if (element.container) {
      const ScriptValue container = valueOf(*element.container);
      const auto* containerReference = std::get_if<ObjectReference>(&container);
      if (!containerReference) {
        throw cantGet(sourceText(std::span(&specifier, 1)) + " of " + sourceText(container));
      }
      reference = *containerReference;
    } else if (!targets_.empty()) {
      reference = targets_.back();
    }
  }
  // The path runs from the outermost element inwards: `checkbox 1 of window 1` takes the path
  // ending in window 1 and appends checkbox 1. The container or tell target was copied, so
  // appending here leaves the original as it was.
  reference.path.push_back(std::move(specifier));
  return reference;
}

std::optional<ScriptValue> Evaluator::evaluate(const PropertyExpression& property) {
  const std::string name(phrase(property.property));
  // This must come before targets_.back() below, which needs a stack that is not empty.
  if (!property.container && targets_.empty()) throw cantGet(name);
  const ScriptValue container =
      property.container ? valueOf(*property.container) : ScriptValue(targets_.back());
  // Volume settings are a plain record with one readable property here, the input volume. Any
  // other pairing of property and container falls through to the error at the end.
  if (const auto* settings = std::get_if<VolumeSettings>(&container);
      settings && property.property == PropertyName::InputVolume) {
    return settings->inputVolume;
  }
  if (const auto* reference = std::get_if<ObjectReference>(&container);
      reference && SystemEvents::owns(*reference)) {
    return systemEvents_.property(*reference, property.property);
  }
  throw cantGet(name + " of " + sourceText(container));
}

// The parser leaves the argument null only for the volume settings command, so the other cases
// dereference it unchecked. A command added without an argument must not do so.
std::optional<ScriptValue> Evaluator::evaluate(const CommandExpression& command) {
  switch (command.command) {
    case CommandName::Get:
      return valueOf(*command.argument);
    case CommandName::VolumeSettings:
      return standardAdditions_.volumeSettings();
    case CommandName::SetVolume:
      standardAdditions_.setInputVolume(asInteger(valueOf(*command.argument)));
      return std::nullopt;
    case CommandName::DisplayNotification:
      standardAdditions_.displayNotification(asText(valueOf(*command.argument)));
      return std::nullopt;
    case CommandName::Click:
      // The target is checked before the argument is evaluated, so outside a tell block the script
      // hears that the command is not understood, whatever is wrong with the argument.
      requireSystemEventsTarget(command.command);
      return systemEvents_.click(valueOf(*command.argument));
    case CommandName::KeyCode:
      requireSystemEventsTarget(command.command);
      systemEvents_.keyCode(asInteger(valueOf(*command.argument)));
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<ScriptValue> Evaluator::evaluate(const Coercion& coercion) {
  const ScriptValue value = valueOf(*coercion.operand);
  // Every class but text is treated as an integer, so a further value class needs its own branch
  // here.
  if (coercion.valueClass == ValueClass::Text) return asText(value);
  return asInteger(value);
}

std::optional<ScriptValue> Evaluator::evaluate(const Negation& negation) {
  const std::int32_t value = asInteger(valueOf(*negation.operand));
  // The lowest 32-bit value, -2147483648, has no positive counterpart, as the highest is
  // 2147483647. Negating it would overflow, which is undefined in C++.
  if (value == std::numeric_limits<std::int32_t>::min()) {
    throw ScriptError{error_number::kNumericOverflow,
                      "The result of a numeric operation was too large."};
  }
  return -value;
}

// Both sides are evaluated, left first, whatever the left one gives. For `1 is not "1"` the values
// differ, so left == right is false; `equal` is false too, and the two agree, giving true.
std::optional<ScriptValue> Evaluator::evaluate(const Comparison& comparison) {
  const ScriptValue left = valueOf(*comparison.left);
  const ScriptValue right = valueOf(*comparison.right);
  // Values of different classes are never equal: 1 is not "1".
  return (left == right) == comparison.equal;
}

void Evaluator::requireSystemEventsTarget(CommandName command) const {
  // Checking for any target is enough, because a tell block pushes only references that System
  // Events owns.
  if (targets_.empty()) {
    throw ScriptError{
        error_number::kNotUnderstood,
        "«script» doesn’t understand the “" + std::string(phrase(command)) + "” message."};
  }
}

}  // namespace scripting
