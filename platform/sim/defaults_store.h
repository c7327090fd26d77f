#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/value.h"

namespace sim {

// The user defaults of the app's domain, kept in a property-list file (XML) as on a Mac.
// Every change rewrites the file atomically (a temporary file, then a rename), so a crash
// never leaves half a file. A file that cannot be read is moved aside, never deleted.
class DefaultsStore {
 public:
  explicit DefaultsStore(std::string path);

  const std::string& path() const { return path_; }
  std::optional<Value> get(const std::string& key) const;
  void set(const std::string& key, const Value& value);
  void remove(const std::string& key);
  const std::map<std::string, Value>& all() const { return values_; }

 private:
  void load();
  void save() const;

  std::string path_;
  std::map<std::string, Value> values_;
};

// Conversions between property-list XML and values; nothing when the text is no property list
// of a dictionary.
std::optional<Value::Dictionary> dictionaryFromPlistXml(const std::string& xml);
std::string plistXmlFromDictionary(const Value::Dictionary& dictionary);

}  // namespace sim
