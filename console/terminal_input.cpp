#include "console/terminal_input.h"

#include <fcntl.h>
#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "console/words.h"

namespace {

// readline calls back plain functions: the input it reads for.
TerminalInput* reading = nullptr;

// Ctrl-C: a byte down this pipe wakes the wait for input, whichever thread the signal reaches.
int interruptPipe[2] = {-1, -1};
void noteInterrupt(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(interruptPipe[1], &byte, 1);
  errno = saved;
}

// Takes the Ctrl-C presses noted so far; whether there were any.
bool takeInterrupts() {
  bool any = false;
  char bytes[64];
  while (::read(interruptPipe[0], bytes, sizeof bytes) > 0) any = true;
  return any;
}

// A history long enough to find last week's commands, short enough to read at every start.
constexpr int kHistoryLength = 1000;

// What the completion offers, for readline's generator that is asked one word at a time.
std::vector<std::string> offered;
char* nextOffered(const char*, int state) {
  static std::size_t next = 0;
  if (state == 0) next = 0;
  if (next >= offered.size()) return nullptr;
  return strdup(offered[next++].c_str());
}

}  // namespace

TerminalInput::TerminalInput(std::string prompt, std::string historyFile, CompleteWord completeWord)
    : prompt_(std::move(prompt)),
      historyFile_(std::move(historyFile)),
      completeWord_(std::move(completeWord)) {
  reading = this;
  using_history();
  stifle_history(kHistoryLength);
  if (!historyFile_.empty()) read_history(historyFile_.c_str());
  // Ctrl-C is the console's to handle: it must not end the session and its simulated Mac.
  rl_catch_signals = 0;
  if (::pipe2(interruptPipe, O_CLOEXEC | O_NONBLOCK) != 0) interruptPipe[0] = interruptPipe[1] = -1;
  sigaction(SIGINT, nullptr, &previousInterrupt_);
  catchInterrupts();
  rl_attempted_completion_function = completeWordAt;
  rl_completer_quote_characters = "\"'";
  rl_filename_quote_characters = " \t\"'";
  rl_basic_word_break_characters = " \t";
}

void TerminalInput::catchInterrupts() {
  struct sigaction onInterrupt {};
  onInterrupt.sa_handler = noteInterrupt;
  sigemptyset(&onInterrupt.sa_mask);
  onInterrupt.sa_flags = SA_RESTART;
  sigaction(SIGINT, &onInterrupt, nullptr);
}

int TerminalInput::interruptDescriptor() const {
  return interruptPipe[0];
}

TerminalInput::~TerminalInput() {
  hidePrompt();
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  for (int& end : interruptPipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
  if (!historyFile_.empty()) history_truncate_file(historyFile_.c_str(), kHistoryLength);
  rl_attempted_completion_function = nullptr;
  reading = nullptr;
}

void TerminalInput::showPrompt() {
  if (prompting_) return;
  takeInterrupts();  // a Ctrl-C while a command ran has no line to abandon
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

// Like a shell: the typed text stays visible, a fresh prompt follows on the next line.
void TerminalInput::abandonLine() {
  rl_free_line_state();
  rl_callback_sigcleanup();
  rl_replace_line("", 0);
  rl_point = rl_end = 0;
  std::cout << "^C" << std::endl;
  rl_on_new_line();
  rl_redisplay();
}

void TerminalInput::remember(const std::string& line) {
  if (isBlankOrComment(line)) return;
  add_history(line.c_str());
  if (historyFile_.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(historyFile_).parent_path(), ignored);
  // Appended at once, so that a session that ends abruptly keeps its lines.
  if (append_history(1, historyFile_.c_str()) != 0) write_history(historyFile_.c_str());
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
  input.remember(*input.typed_);
}

char** TerminalInput::completeWordAt(const char* text, int start, int) {
  std::string_view before(rl_line_buffer, static_cast<std::size_t>(start));
  // readline has taken the opening quote of the word off the text; it is not yet closed.
  if (rl_completion_quote_character && !before.empty()) before.remove_suffix(1);
  WordCompletions completions = reading->completeWord_(before, text);
  if (completions.fileNames) return rl_completion_matches(text, rl_filename_completion_function);
  rl_attempted_completion_over = 1;  // nothing but these words, no file names
  offered = std::move(completions.words);
  // Inside a quote already opened, readline closes it: the words go in without their own.
  if (rl_completion_quote_character) {
    for (std::string& word : offered) {
      if (word.size() > 1 && (word.front() == '"' || word.front() == '\'')) {
        word = word.substr(1, word.size() - 2);
      }
    }
  }
  return rl_completion_matches(text, nextOffered);
}

LineInput::Next TerminalInput::next(std::string& line,
                                    std::optional<std::chrono::milliseconds> timeout) {
  if (ended_) return Next::ended;
  showPrompt();
  for (;;) {
    pollfd ready[] = {{STDIN_FILENO, POLLIN, 0}, {interruptPipe[0], POLLIN, 0}};
    const int count = ::poll(ready, 2, timeout ? static_cast<int>(timeout->count()) : -1);
    if (count == 0) return Next::timedOut;
    if (count < 0) {
      if (errno == EINTR) continue;
      return Next::ended;
    }
    if (ready[1].revents & POLLIN) {
      if (takeInterrupts()) abandonLine();
      continue;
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
