#pragma once

#include <filesystem>
#include <string>

// A new, empty folder in the temporary directory whose name starts with PREFIX. Never one that
// is there already: a test process that crashed or was killed leaves its folder behind, and a
// later process given the same process id must not start from what that one stored.
std::filesystem::path makeTempFolder(const std::string& prefix);
