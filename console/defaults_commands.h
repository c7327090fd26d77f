#pragma once

#include <optional>
#include <string>

#include "console/command_table.h"
#include "platform/value.h"

namespace model {
class DefaultsStore;
}

// The app's user defaults, as the Mac's `defaults` tool reads and writes its domain. Writes go
// to the app's defaults file whether the app runs or not; the app reads them at use.

// The app's domain: its defaults, and the bundle whose identifier names the domain.
struct DefaultsDomain {
  model::DefaultsStore& store;
  const std::string& bundlePath;
};

// defaults read [KEY]: the whole domain or one value, in the tool's printed form.
void readDefaults(const DefaultsDomain& domain, ConsoleOutput& out,
                  const std::optional<std::string>& key);
// The value of `defaults write KEY -TYPE VALUE…` from the words after KEY: -bool true|false,
// -string TEXT, -int N, -float X, -array N N …
mac::Value defaultsValueFromWords(const Words& typeAndValues);
void writeDefault(const DefaultsDomain& domain, ConsoleOutput& out, const std::string& key,
                  const mac::Value& value);
// defaults delete KEY
void deleteDefault(const DefaultsDomain& domain, ConsoleOutput& out, const std::string& key);
