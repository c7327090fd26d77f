#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

// The JSON document in `text`, read by simdjson, many times faster than nlohmann's reader on a
// large file; nothing when simdjson refuses it (malformed, or a number it does not hold, such
// as an integer beyond 64 bits), so that the caller reads it again for the reader's own verdict
// and message. Numbers come out as nlohmann's reader makes them: a whole number without a sign
// unsigned, a negative one signed, the others floating point (only -0 comes out as an unsigned
// 0, which no reader of a world file tells apart).
std::optional<nlohmann::json> quickJson(std::string_view text);
