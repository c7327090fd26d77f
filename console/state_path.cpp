/*
 * Finds a part of the state by a dotted path and prints it. printState sorts its arguments into a
 * flag and at most one path, and stateAt follows that path step by step from the root. A step that
 * is neither a key nor a valid index ends in noSuchPart, which throws and tells what was there
 * instead.
 */
#include "console/state_path.h"

#include <optional>
#include <string>

#include "console/command_error.h"
#include "console/common_arguments.h"

namespace {

std::string keysOf(const nlohmann::json& object) {
  std::string keys;
  for (const auto& [key, value] : object.items()) keys += (keys.empty() ? "" : ", ") + key;
  return keys;
}

// Where a step leads nowhere: what the part before it has instead.
[[noreturn]] void noSuchPart(std::string_view path, std::string_view step,
                             const nlohmann::json& part) {
  std::string has;
  if (part.is_object()) {
    has = part.empty() ? "it has no keys" : "its keys are " + keysOf(part);
  } else if (part.is_array()) {
    has = part.empty() ? "it is an empty list"
                       : "it is a list of " + std::to_string(part.size()) + ", indices 0 to " +
                             std::to_string(part.size() - 1);
  } else {
    // Invalid UTF-8 is replaced, because the default handler would throw in the middle of building
    // this message.
    has = "it is " + part.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  throw CommandError("state has no " + std::string(path) + ": no " + std::string(step) + " (" +
                     has + ")");
}

}  // namespace

// The result refers into `state` and is valid only as long as that object lives and is not
// changed.
const nlohmann::json& stateAt(const nlohmann::json& state, std::string_view path) {
  const nlohmann::json* part = &state;
  std::string_view rest = path;
  for (;;) {
    const std::size_t dot = rest.find('.');
    // Without a dot, substr takes all that is left. `audio.` ends in an empty step, which is
    // looked up like any other.
    const std::string_view step = rest.substr(0, dot);
    // Keys are tried by their text first, so `switches.22` finds the key "22" of an object and
    // does not count to an index.
    if (part->is_object() && part->contains(step)) {
      part = &(*part)[std::string(step)];
    } else if (const auto index = integerFromText(step);
               part->is_array() && index && *index >= 0 &&
               static_cast<std::size_t>(*index) < part->size()) {
      // Only lists get here, with an index from 0 to size - 1; 4 in a list of four is an error.
      part = &(*part)[static_cast<std::size_t>(*index)];
    } else {
      noSuchPart(path, step, *part);
    }
    if (dot == std::string_view::npos) return *part;
    rest.remove_prefix(dot + 1);
  }
}

void printState(ConsoleOutput& out, const nlohmann::json& state,
                const std::vector<std::string>& arguments, bool pretty) {
  std::optional<std::string> path;
  for (const std::string& argument : arguments) {
    if (argument == "--pretty") {
      pretty = true;
    } else if (!path) {
      // Whatever is not --pretty counts as the path, so a misspelt option is reported by stateAt
      // as a missing part.
      path = argument;
    } else {
      throw CommandError("usage: state [--pretty] [PATH]");
    }
  }
  const nlohmann::json& part = path ? stateAt(state, *path) : state;
  // Several lines when pretty; none of them begins with "# ".
  out.print(part.dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace));
}
