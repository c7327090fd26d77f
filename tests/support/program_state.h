#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/child_process.h"

// What a running `stagecurtain` answers with its `state` command: one line of JSON.

inline bool isStateLine(const std::string& line) {
  return line.starts_with("{\"");
}

// The last state line in what the program SAID, parsed; a discarded value when there is none.
inline nlohmann::json lastState(const std::string& said) {
  const std::string text = "\n" + said;
  const auto line = text.rfind("\n{\"");
  if (line == std::string::npos) return nlohmann::json(nlohmann::json::value_t::discarded);
  const auto end = text.find('\n', line + 1);
  return nlohmann::json::parse(text.substr(line + 1, end - line - 1), nullptr, false);
}

// Sends COMMANDS and then `state`: what the program answered, up to and including the state's
// line; empty, and a failure of the test, when no answer comes within TIMEOUT.
inline std::string sayThenState(Conversation& program, const std::string& commands,
                                std::chrono::milliseconds timeout) {
  auto answer = program.exchange(commands + "state\n", isStateLine, timeout);
  EXPECT_TRUE(answer) << "no answer to " << commands;
  return answer.value_or("");
}
