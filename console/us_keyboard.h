#pragma once

#include <optional>

// How a person types a character on a US keyboard: the key whose unshifted character is
// `key`, with or without shift. Nothing for a character the keyboard has no key for.
struct UsKeystroke {
  char key;
  bool shift;
  bool operator==(const UsKeystroke&) const = default;
};
std::optional<UsKeystroke> usKeystrokeFor(char character);
