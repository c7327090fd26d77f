#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

// The part of `state` at a dotted path of keys and list indices (`audio.devices.0`,
// `switches.22`). A CommandError naming the step that leads nowhere when there is none.
const nlohmann::json& stateAt(const nlohmann::json& state, std::string_view path);
