#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// Where the console's command lines come from: a script, a pipe or a person at a terminal.
class LineInput {
 public:
  enum class Next { line, timedOut, ended };

  virtual ~LineInput() = default;
  // Waits for the next line, at most `timeout` when one is given.
  virtual Next next(std::string& line, std::optional<std::chrono::milliseconds> timeout) = 0;
  // Prints what happened while waiting for a line, above the prompt if there is one.
  virtual void showWhileWaiting(const std::function<void()>& print) { print(); }
};
