#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

// What the desktop's services give back: a value, or an error that says what went wrong. A
// service never throws and never stops the program for a fault of the component behind it.

namespace desktop::services {

enum class ErrorKind {
  unavailable,      // the component is not there (no sound server, no schema, no bus, no service)
  timedOut,         // the component did not answer in time
  notFound,         // the object asked for is not there (a device that disappeared)
  invalidArgument,  // the request itself is wrong (a key of the wrong type, a value out of range)
  failed,           // the component answered with a failure
};

struct Error {
  ErrorKind kind;
  std::string message;
};

// A value of T, or an error.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T& value() & { return std::get<T>(state_); }
  // Taken out of a result that is going away, so that no reference outlives it.
  T value() && { return std::get<T>(std::move(state_)); }
  const Error& error() const { return std::get<Error>(state_); }

 private:
  std::variant<T, Error> state_;
};

// Success, or an error.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_; }
  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

}  // namespace desktop::services
