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
  std::optional<mac::Value> get(const std::string& key) const;
  void set(const std::string& key, const mac::Value& value);
  void remove(const std::string& key);
  const std::map<std::string, mac::Value>& all() const { return values_; }

 private:
  void load();
  void save() const;

  std::string path_;
  std::map<std::string, mac::Value> values_;
};

// Conversions between property-list XML and values; nothing when the text is no property list
// of a dictionary.
std::optional<mac::Value::Dictionary> dictionaryFromPlistXml(const std::string& xml);
std::string plistXmlFromDictionary(const mac::Value::Dictionary& dictionary);

}  // namespace sim
