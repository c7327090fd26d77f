#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/geometry.h"
#include "platform/value.h"

namespace sim {

nlohmann::json jsonFromValue(const Value& value);
// Nothing for JSON that no property list can hold (null).
std::optional<Value> valueFromJson(const nlohmann::json& json);

// Whole numbers print without a fraction, as the console shows them.
nlohmann::json numberJson(double value);
// [x, y, width, height]; null for nothing.
nlohmann::json rectJson(NSRect rect);
nlohmann::json rectJson(const std::optional<NSRect>& rect);

}  // namespace sim
