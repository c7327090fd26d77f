#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/sim/app_description.h"

// The JSON document in `text`, read by simdjson, many times faster than nlohmann's reader on a
// large file; nothing when simdjson refuses it (malformed, or a number it does not hold, such
// as an integer beyond 64 bits), so that the caller reads it again for the reader's own verdict
// and message. Numbers come out as nlohmann's reader makes them: a whole number without a sign
// unsigned, a negative one signed, the others floating point (only -0 comes out as an unsigned
// 0, which no reader of a world file tells apart).
std::optional<nlohmann::json> quickJson(std::string_view text);

// A world file's document read by simdjson, with its list of apps apart: the apps, when every
// entry is one the format takes as it stands ({"name": a text or null, "policy": 0 to 2,
// "hidden": true or false}, "policy" given), read straight into their typed form, and the
// other keys as `rest`; otherwise nothing in `apps` and the whole document as `rest`, for the
// caller's check to name the fault. Nothing at all when simdjson refuses the text.
struct QuickWorld {
  nlohmann::json rest;
  std::optional<std::vector<sim::AppDescription>> apps;
};
std::optional<QuickWorld> quickWorld(std::string_view text);
