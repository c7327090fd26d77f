#pragma once

#include <optional>
#include <string>

#include "console/line_input.h"

// Lines typed at a terminal, with a prompt, line editing and history (GNU readline). Only one
// exists at a time: readline has one line editor per process.
class TerminalInput : public LineInput {
 public:
  explicit TerminalInput(std::string prompt);
  ~TerminalInput() override;
  TerminalInput(const TerminalInput&) = delete;
  TerminalInput& operator=(const TerminalInput&) = delete;

  Next next(std::string& line, std::optional<std::chrono::milliseconds> timeout) override;
  void showWhileWaiting(const std::function<void()>& print) override;

 private:
  static void lineTyped(char* text);
  void showPrompt();
  void hidePrompt();

  std::string prompt_;
  bool prompting_ = false;
  bool ended_ = false;
  std::optional<std::string> typed_;
};
