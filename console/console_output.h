#pragma once

#include <ostream>
#include <string_view>

// Where the console prints. Its own lines begin with "# ", so that they stand apart from the
// app's lines, which the world echoes exactly as the app writes them.
class ConsoleOutput {
 public:
  explicit ConsoleOutput(std::ostream& out) : out_(out) {}

  // Each line of `text` as a console line.
  void say(std::string_view text);
  // One line exactly as given (the `state` JSON).
  void print(std::string_view line);

 private:
  std::ostream& out_;
};
