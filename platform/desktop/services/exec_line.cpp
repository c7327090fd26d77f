#include "platform/desktop/services/exec_line.h"

#include <glib.h>

namespace desktop::services {

namespace {

std::string quoted(const std::string& argument) {
  std::string line = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') line += '\\';
    line += c;
    if (c == '%') line += '%';
  }
  return line + "\"";
}

bool isFieldCode(const std::string& argument) {
  return argument.size() == 2 && argument[0] == '%' && argument[1] != '%';
}

// An argument with its field codes taken out and "%%" made a single "%".
std::string withoutFieldCodes(const std::string& argument) {
  std::string text;
  for (std::size_t i = 0; i < argument.size(); ++i) {
    if (argument[i] != '%' || i + 1 == argument.size()) {
      text += argument[i];
      continue;
    }
    if (argument[++i] == '%') text += '%';
  }
  return text;
}

}  // namespace

std::string execLineOf(const std::vector<std::string>& command) {
  std::string line;
  for (const std::string& argument : command) {
    if (!line.empty()) line += ' ';
    line += quoted(argument);
  }
  return line;
}

std::optional<std::vector<std::string>> commandOf(const std::string& execLine) {
  // Launchers split the line as a shell would, then fill in the field codes of each argument.
  int count = 0;
  char** arguments = nullptr;
  if (!g_shell_parse_argv(execLine.c_str(), &count, &arguments, nullptr)) return std::nullopt;
  std::vector<std::string> command;
  for (int i = 0; i < count; ++i) {
    if (!isFieldCode(arguments[i])) command.push_back(withoutFieldCodes(arguments[i]));
  }
  g_strfreev(arguments);
  return command;
}

}  // namespace desktop::services
