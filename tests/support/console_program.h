#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// A path in single quotes, for a shell command line.
std::string quoted(const std::filesystem::path& path);

// Runs the stagecurtain program with a script, on a defaults file of its own.
class ConsoleProgram : public ::testing::Test {
 protected:
  struct Run {
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;
  };

  ConsoleProgram();
  ~ConsoleProgram() override;

  // Writes a file of the test's own folder.
  std::filesystem::path file(const std::string& name, const std::string& contents);
  Run runScript(const std::string& script, const std::string& options = "");

  // The lines that are no console lines: the app's own and the `state` JSON.
  static std::vector<std::string> uncommented(const Run& run);
  static std::vector<nlohmann::json> states(const Run& run);
  static std::vector<std::string> errorLines(const Run& run);
  // The first of `expected` that is missing from `lines` in that order; empty when none is.
  static std::string missingInOrder(const std::vector<std::string>& lines,
                                    const std::vector<std::string>& expected);
  static std::size_t countStartingWith(const Run& run, const std::string& prefix);

  std::filesystem::path folder_;
};
