#pragma once

#include <optional>
#include <string>

#include "console/command_table.h"
#include "platform/value.h"

namespace sim {
class World;
}

// The app's user defaults, as the Mac's `defaults` tool reads and writes its domain. Writes go
// to the world's defaults file whether the app runs or not; the app reads them at use.

// defaults read [KEY]: the whole domain or one value, in the tool's printed form.
void readDefaults(sim::World& world, ConsoleOutput& out, const std::optional<std::string>& key);
// The value of `defaults write KEY -TYPE VALUE…` from the words after KEY: -bool true|false,
// -string TEXT, -int N, -float X, -array N N …
mac::Value defaultsValueFromWords(const Words& typeAndValues);
void writeDefault(sim::World& world, ConsoleOutput& out, const std::string& key,
                  const mac::Value& value);
// defaults delete KEY
void deleteDefault(sim::World& world, ConsoleOutput& out, const std::string& key);
