#pragma once

#include <csignal>
#include <optional>
#include <string>

#include "console/line_input.h"
#include "console/word_completion.h"

// Lines typed at a terminal, with a prompt, line editing, Tab completion and a history kept in
// a file across runs (GNU readline). Ctrl-C abandons the line being typed. Only one exists at a
// time: readline has one line editor per process.
class TerminalInput : public LineInput {
 public:
  using CompleteWord =
      std::function<WordCompletions(std::string_view before, std::string_view partial)>;
  // `historyFile` empty: no history beyond this run.
  TerminalInput(std::string prompt, std::string historyFile, CompleteWord completeWord);
  ~TerminalInput() override;
  TerminalInput(const TerminalInput&) = delete;
  TerminalInput& operator=(const TerminalInput&) = delete;

  Next next(std::string& line, std::optional<std::chrono::milliseconds> timeout) override;
  void showWhileWaiting(const std::function<void()>& print) override;

  // For a program whose own loop waits for input: what to watch beside standard input (a
  // Ctrl-C was pressed), and the handler taken back from whoever set one for SIGINT since.
  int interruptDescriptor() const;
  void catchInterrupts();

 private:
  static void lineTyped(char* text);
  static char** completeWordAt(const char* text, int start, int end);
  void showPrompt();
  void hidePrompt();
  void abandonLine();
  void remember(const std::string& line);

  std::string prompt_;
  std::string historyFile_;
  CompleteWord completeWord_;
  struct sigaction previousInterrupt_ {};
  bool prompting_ = false;
  bool ended_ = false;
  std::optional<std::string> typed_;
};
