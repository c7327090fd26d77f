#pragma once

#include <stdexcept>

// A command that cannot run as given; its text is the reason printed after "# error: ".
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
