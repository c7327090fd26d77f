/*
 * Runs AppleScript source and turns the outcome into descriptors or an error dictionary. Making a
 * script only stores its source; executing it compiles that source, walks the tree with a fresh
 * evaluator and wraps the result, so syntax errors appear at execution and variables do not carry
 * over from one run to the next. A ScriptError thrown at any of these stages ends up in one catch,
 * which fills the caller's error dictionary and returns null.
 */
#include "platform/apple_script.h"

#include <string_view>

#include "platform/scripting/evaluator.h"
#include "platform/scripting/parser.h"
#include "platform/scripting/scripting_host.h"

using namespace mac;

namespace {

using scripting::ScriptError;
using scripting::ScriptValue;

// The scripting component went away between making the script and running it.
constexpr int kComponentUnavailable = -1750;

// NSRange counts UTF-16 code units; the interpreter counts UTF-8 bytes.
std::size_t utf16Length(std::string_view text) {
  // "é" is two bytes, of which only the first counts, giving 1 unit. A four-byte emoji has a first
  // byte that passes both tests, giving 2.
  std::size_t units = 0;
  for (unsigned char byte : text) {
    if ((byte & 0xC0) != 0x80) ++units;  // the first byte of a character
    if ((byte & 0xF8) == 0xF0) ++units;  // beyond the Basic Multilingual Plane: a surrogate pair
  }
  return units;
}

// Brief message, message and number are present for each error; the application name and the range
// are added only when the error carries them.
Value errorDictionary(const ScriptError& error, std::string_view source) {
  Value::Dictionary dictionary{
      {NSAppleScriptErrorBriefMessage, error.briefMessage},
      {NSAppleScriptErrorMessage,
       error.applicationName ? *error.applicationName + " got an error: " + error.briefMessage
                             : error.briefMessage},
      {NSAppleScriptErrorNumber, error.number},
  };
  if (error.applicationName) dictionary.emplace(NSAppleScriptErrorAppName, *error.applicationName);
  if (error.range) {
    // A range at the very end of the script starts at source.size(), which substr accepts and
    // answers with empty text. In the source `"é" x` the x starts at byte 5 but at unit 4, so its
    // range reads "NSRange: {4, 1}".
    const std::string_view before = source.substr(0, error.range->start);
    const std::string_view failing = source.substr(error.range->start, error.range->length);
    dictionary.emplace(NSAppleScriptErrorRange, "NSRange: {" + std::to_string(utf16Length(before)) +
                                                    ", " + std::to_string(utf16Length(failing)) +
                                                    "}");
  }
  return Value(std::move(dictionary));
}

std::shared_ptr<NSAppleEventDescriptor> descriptorFor(const std::optional<ScriptValue>& result) {
  if (result) {
    if (const auto* integer = std::get_if<std::int32_t>(&*result)) {
      return NSAppleEventDescriptor::descriptorWithInt32(*integer);
    }
    if (const auto* text = std::get_if<std::string>(&*result)) {
      return NSAppleEventDescriptor::descriptorWithString(*text);
    }
  }
  // No result, or one without a text form (a Boolean, a record, an object reference).
  return NSAppleEventDescriptor::nullDescriptor();
}

}  // namespace

struct NSAppleEventDescriptor::State {
  std::optional<std::string> stringValue;
};

// A new descriptor has no string, which is what makes it the null descriptor.
NSAppleEventDescriptor::NSAppleEventDescriptor() : state_(std::make_unique<State>()) {}

NSAppleEventDescriptor::~NSAppleEventDescriptor() = default;

std::shared_ptr<NSAppleEventDescriptor> NSAppleEventDescriptor::descriptorWithString(
    const std::string& text) {
  // Each call of nullDescriptor makes a new object, so setting the string here changes no other
  // descriptor.
  auto descriptor = nullDescriptor();
  descriptor->state_->stringValue = text;
  return descriptor;
}

std::shared_ptr<NSAppleEventDescriptor> NSAppleEventDescriptor::descriptorWithInt32(
    std::int32_t integer) {
  // The number is kept only as decimal text: 42 is stored as "42".
  return descriptorWithString(std::to_string(integer));
}

std::shared_ptr<NSAppleEventDescriptor> NSAppleEventDescriptor::nullDescriptor() {
  return std::shared_ptr<NSAppleEventDescriptor>(new NSAppleEventDescriptor());
}

std::optional<std::string> NSAppleEventDescriptor::stringValue() const {
  return state_->stringValue;
}

struct NSAppleScript::State {
  std::string source;
};

NSAppleScript::NSAppleScript() : state_(std::make_unique<State>()) {}

NSAppleScript::~NSAppleScript() = default;

std::shared_ptr<NSAppleScript> NSAppleScript::initWithSource(const std::string& source) {
  // Without a scripting host there is no script object, so callers must check for null before
  // executing.
  if (!scripting::scriptingHost()) return nullptr;
  auto script = std::shared_ptr<NSAppleScript>(new NSAppleScript());
  script->state_->source = source;
  return script;
}

// Null means failure; a script that succeeds without a result still gives a descriptor, one with
// no string. On success errorInfo is left as the caller passed it.
std::shared_ptr<NSAppleEventDescriptor> NSAppleScript::executeAndReturnError(
    std::optional<Value>* errorInfo) {
  try {
    // Compile all of it first: a script with a syntax error runs no part of itself.
    const scripting::Script script = scripting::compile(state_->source);
    // The host is looked up again because it may have gone since the script was made. As this
    // follows compilation, a syntax error is reported even then.
    scripting::ScriptingHost* host = scripting::scriptingHost();
    if (!host) {
      throw ScriptError{kComponentUnavailable, "The scripting component is not available."};
    }
    return descriptorFor(scripting::Evaluator(*host, host->clientProcessName()).run(script));
  } catch (const ScriptError& error) {
    if (errorInfo) *errorInfo = errorDictionary(error, state_->source);
    return nullptr;
  }
}
