#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ns_object.h"
#include "platform/value.h"

namespace mac {

// The keys of the error dictionary that executeAndReturnError fills.
inline constexpr const char* NSAppleScriptErrorMessage = "NSAppleScriptErrorMessage";
inline constexpr const char* NSAppleScriptErrorBriefMessage = "NSAppleScriptErrorBriefMessage";
inline constexpr const char* NSAppleScriptErrorNumber = "NSAppleScriptErrorNumber";
inline constexpr const char* NSAppleScriptErrorAppName = "NSAppleScriptErrorAppName";
inline constexpr const char* NSAppleScriptErrorRange = "NSAppleScriptErrorRange";

// An Apple event descriptor: here only the result of a script, read as text.
class NSAppleEventDescriptor : public NSObject {
 public:
  static std::shared_ptr<NSAppleEventDescriptor> descriptorWithString(const std::string& text);
  static std::shared_ptr<NSAppleEventDescriptor> descriptorWithInt32(std::int32_t integer);
  // A descriptor without data, as a script that gives no result returns.
  static std::shared_ptr<NSAppleEventDescriptor> nullDescriptor();

  // The descriptor coerced to text; nothing when it has no text form.
  std::optional<std::string> stringValue() const;

  ~NSAppleEventDescriptor() override;

  // What the host keeps for the descriptor; each host defines it.
  struct State;

 private:
  NSAppleEventDescriptor();

  std::unique_ptr<State> state_;
};

// An AppleScript made from its source text; compiled and run by the scripting component.
class NSAppleScript : public NSObject {
 public:
  // Nothing when the scripting component is not available.
  static std::shared_ptr<NSAppleScript> initWithSource(const std::string& source);

  // Compiles and runs the script to its end. Gives the script's result, or nullptr with
  // errorInfo (when given) set to the error dictionary: a Value holding a Value::Dictionary.
  std::shared_ptr<NSAppleEventDescriptor> executeAndReturnError(std::optional<Value>* errorInfo);

  ~NSAppleScript() override;

  // What the host keeps for the script; each host defines it.
  struct State;

 private:
  NSAppleScript();

  std::unique_ptr<State> state_;
};

}  // namespace mac
