#pragma once

#include <string_view>

// Writes one diagnostic line to standard output, as the app's print statements do.
// Every line the app writes goes through here, so tests can capture them exactly.
void writeLine(std::string_view line);
