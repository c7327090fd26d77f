#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "console/console_output.h"

// The part of `state` at a dotted path of keys and list indices (`audio.devices.0`,
// `switches.22`). A CommandError naming the step that leads nowhere when there is none.
const nlohmann::json& stateAt(const nlohmann::json& state, std::string_view path);

// `state [--pretty] [PATH]`: prints the state, or its part at PATH, as one line of JSON (over
// several lines when --pretty is among the ARGUMENTS or PRETTY is set). A CommandError for
// more arguments than that.
void printState(ConsoleOutput& out, const nlohmann::json& state,
                const std::vector<std::string>& arguments, bool pretty);
