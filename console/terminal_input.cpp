#include "console/terminal_input.h"

#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "console/words.h"

namespace {
// readline calls back a plain function: the input it reads for.
TerminalInput* reading = nullptr;
}  // namespace

TerminalInput::TerminalInput(std::string prompt) : prompt_(std::move(prompt)) {
  reading = this;
  using_history();
}

TerminalInput::~TerminalInput() {
  hidePrompt();
  reading = nullptr;
}

void TerminalInput::showPrompt() {
  if (prompting_) return;
  rl_callback_handler_install(prompt_.c_str(), lineTyped);
  prompting_ = true;
}

// Without the prompt, a command's output starts on a line of its own and the terminal is back
// in its normal mode.
void TerminalInput::hidePrompt() {
  if (!prompting_) return;
  rl_callback_handler_remove();
  prompting_ = false;
}

void TerminalInput::lineTyped(char* text) {
  TerminalInput& input = *reading;
  input.hidePrompt();
  if (!text) {  // end of input (Ctrl-D)
    input.ended_ = true;
    return;
  }
  input.typed_ = text;
  std::free(text);
  if (!isBlankOrComment(*input.typed_)) add_history(input.typed_->c_str());
}

LineInput::Next TerminalInput::next(std::string& line,
                                    std::optional<std::chrono::milliseconds> timeout) {
  if (ended_) return Next::ended;
  showPrompt();
  for (;;) {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    const int count = ::poll(&ready, 1, timeout ? static_cast<int>(timeout->count()) : -1);
    if (count == 0) return Next::timedOut;
    if (count < 0) {
      if (errno == EINTR) continue;
      return Next::ended;
    }
    rl_callback_read_char();
    if (ended_) return Next::ended;
    if (typed_) {
      line = std::move(*typed_);
      typed_.reset();
      return Next::line;
    }
  }
}

void TerminalInput::showWhileWaiting(const std::function<void()>& print) {
  if (!prompting_) {
    print();
    return;
  }
  rl_clear_visible_line();
  print();
  std::cout.flush();
  rl_on_new_line();
  rl_redisplay();
}
