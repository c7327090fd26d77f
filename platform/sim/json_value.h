#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/value.h"

namespace sim {

nlohmann::json jsonFromValue(const mac::Value& value);
// Nothing for JSON that no property list can hold (null).
std::optional<mac::Value> valueFromJson(const nlohmann::json& json);

}  // namespace sim
