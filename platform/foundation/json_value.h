#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/geometry.h"
#include "platform/value.h"

namespace model {

nlohmann::json jsonFromValue(const mac::Value& value);
// A JSON object of the same keys (the defaults of a domain, a dictionary value).
nlohmann::json jsonFromDictionary(const mac::Value::Dictionary& dictionary);
// Nothing for JSON that no property list can hold (null).
std::optional<mac::Value> valueFromJson(const nlohmann::json& json);

// Whole numbers print without a fraction, as the console shows them.
nlohmann::json numberJson(double value);
// [x, y, width, height]; null for nothing.
nlohmann::json rectJson(mac::NSRect rect);
nlohmann::json rectJson(const std::optional<mac::NSRect>& rect);

}  // namespace model
