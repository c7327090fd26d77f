#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace scripting {

// A stretch of the script's source, in bytes.
struct SourceRange {
  std::size_t start = 0;
  std::size_t length = 0;
};

// A compile or run-time error, thrown out of the interpreter and turned into the error
// dictionary by NSAppleScript.
struct ScriptError {
  ScriptError(int number, std::string briefMessage,
              std::optional<std::string> applicationName = std::nullopt,
              std::optional<SourceRange> range = std::nullopt)
      : number(number),
        briefMessage(std::move(briefMessage)),
        applicationName(std::move(applicationName)),
        range(range) {}

  int number;
  std::string briefMessage;
  // The application that raised the error, when one did.
  std::optional<std::string> applicationName;
  // The failing part of the source; the evaluator fills it in for run-time errors.
  std::optional<SourceRange> range;
};

// The error numbers the interpreter gives.
namespace error_number {
inline constexpr int kCantMakeInto = -1700;
inline constexpr int kNotUnderstood = -1708;
inline constexpr int kNotAllowed = -1719;
inline constexpr int kCantGet = -1728;
inline constexpr int kNumericOverflow = -2702;
inline constexpr int kSyntax = -2741;
inline constexpr int kVariableNotDefined = -2753;
inline constexpr int kNoResult = -2763;
}  // namespace error_number

}  // namespace scripting
