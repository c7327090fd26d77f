#include "console/console_output.h"

void ConsoleOutput::say(std::string_view text) {
  for (;;) {
    const std::size_t end = text.find('\n');
    print("# " + std::string(text.substr(0, end)));
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

// Flushed at once: a person watches, and the app's lines go to the same stream.
void ConsoleOutput::print(std::string_view line) {
  out_ << line << std::endl;
}
