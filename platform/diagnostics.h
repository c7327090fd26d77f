#pragma once

#include <string>
#include <string_view>

namespace mac {

// Writes one diagnostic line to standard output, as the app's print statements do.
// Every line the app writes goes through here, so tests can capture them exactly.
void writeLine(std::string_view line);

// The app bundle lacks something the program cannot run without (a storyboard, a scene, an
// outlet, an image): stops the program with a message that names it.
[[noreturn]] void fatalPackagingError(const std::string& missing);

}  // namespace mac
