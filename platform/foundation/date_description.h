#pragma once

#include <ctime>
#include <string>

namespace model {

// A date's default description, in UTC: "2026-12-18 14:13:20 +0000".
std::string dateDescription(std::time_t date);

}  // namespace model
