#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mac {

// A property-list object: a Boolean, integer, real, string, array or dictionary. It is what
// the user defaults store, what a notification's userInfo holds, and what the window list,
// the preferences and error dictionaries are made of. Each accessor gives nothing when the
// value is of another type, so readers convert exactly as `as? T` does.
class Value {
 public:
  using Array = std::vector<Value>;
  using Dictionary = std::map<std::string, Value>;

  Value(bool boolean) : storage_(boolean) {}
  Value(int integer) : storage_(static_cast<std::int64_t>(integer)) {}
  Value(std::int64_t integer) : storage_(integer) {}
  Value(std::uint32_t integer) : storage_(static_cast<std::int64_t>(integer)) {}
  Value(double real) : storage_(real) {}
  Value(const char* text) : storage_(std::string(text)) {}
  Value(std::string text) : storage_(std::move(text)) {}
  Value(Array array) : storage_(std::move(array)) {}
  Value(Dictionary dictionary) : storage_(std::move(dictionary)) {}

  std::optional<bool> asBool() const;
  std::optional<std::int64_t> asInteger() const;
  std::optional<double> asReal() const;
  const std::string* asString() const;
  const Array* asArray() const;
  const Dictionary* asDictionary() const;
  // The array's elements when it is an array of integers only.
  std::optional<std::vector<std::int64_t>> asIntegerArray() const;

  bool isString() const { return std::holds_alternative<std::string>(storage_); }

  // The default printed form, as Foundation prints its collections:
  // {\n    key = value;\n} and (\n    a,\n    b\n), texts quoted when they need it.
  std::string description() const;

  bool operator==(const Value&) const = default;

 private:
  std::variant<bool, std::int64_t, double, std::string, Array, Dictionary> storage_;
};

// An integer array value, the stored form of a shortcut's modifier codes.
Value integerArray(const std::vector<std::int64_t>& integers);

}  // namespace mac
