#pragma once

#include <map>
#include <string>

// Programs that the tests run and that come from the system, not from this project.

// Throws, saying which Debian package brings PROGRAM, when PROGRAM (a name looked up on
// SEARCH_PATH, or a path) cannot be run: a missing tool then fails its test at once, by name,
// instead of as a time-out further on.
void requireProgram(const std::string& program, const std::string& searchPath);
// The same, looked up on this process's PATH.
void requireProgram(const std::string& program);

// The Debian package of each program the tests or the packaging run, by program name.
const std::map<std::string, std::string>& packageOfProgram();
