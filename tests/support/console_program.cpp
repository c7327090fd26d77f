/*
 * Runs the program through the shell and keeps its two output streams in files, which are then
 * read back as lines. The defaults file stays in the fixture's folder between calls to runScript,
 * so a second run in one test sees what the first one stored, while the script and both outputs
 * are overwritten. The static helpers work on a finished Run and sort its lines by their prefix.
 */
#include "tests/support/console_program.h"

#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace {

// A file that cannot be opened gives an empty list, and a last line without a newline still
// counts.
std::vector<std::string> linesOf(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// Nothing is escaped, so the path itself must not contain a single quote.
std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

ConsoleProgram::ConsoleProgram() : folder_(makeTempFolder("stagecurtain-console-")) {}

ConsoleProgram::~ConsoleProgram() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path ConsoleProgram::file(const std::string& name, const std::string& contents) {
  // The temporary stream closes at the end of this statement, so the contents are on file before
  // the path is handed out.
  std::ofstream(folder_ / name) << contents;
  return folder_ / name;
}

ConsoleProgram::Run ConsoleProgram::runScript(const std::string& script,
                                              const std::string& options) {
  // The options go in unquoted, so one string can carry several arguments.
  const std::string command =
      quoted(STAGECURTAIN_PROGRAM) + " --script " + quoted(file("script", script)) +
      " --defaults " + quoted(folder_ / "defaults.plist") + " " + options + " > " +
      quoted(folder_ / "out") + " 2> " + quoted(folder_ / "err") + " < /dev/null";
  const int raw = std::system(command.c_str());
  Run result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.lines = linesOf(folder_ / "out");
  for (const auto& line : linesOf(folder_ / "err")) result.errors += line + "\n";
  return result;
}

std::vector<std::string> ConsoleProgram::uncommented(const Run& run) {
  std::vector<std::string> lines;
  for (const auto& line : run.lines) {
    if (!line.starts_with("# ")) lines.push_back(line);
  }
  return lines;
}

std::vector<nlohmann::json> ConsoleProgram::states(const Run& run) {
  std::vector<nlohmann::json> states;
  for (const auto& line : uncommented(run)) {
    // The app's own lines may begin with a brace (an error dictionary), `state` with {".
    if (line.starts_with("{\"")) states.push_back(nlohmann::json::parse(line));
  }
  return states;
}

std::vector<std::string> ConsoleProgram::errorLines(const Run& run) {
  std::vector<std::string> errors;
  for (const auto& line : run.lines) {
    if (line.starts_with("# error: ")) errors.push_back(line);
  }
  return errors;
}

// The search goes on after each match, so a line expected twice must occur twice. For lines a, b,
// c, expecting a, c gives an empty result, while expecting c, a gives a.
std::string ConsoleProgram::missingInOrder(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& expected) {
  auto next = lines.begin();
  for (const std::string& line : expected) {
    next = std::find(next, lines.end(), line);
    if (next == lines.end()) return line;
    ++next;
  }
  return "";
}

std::size_t ConsoleProgram::countStartingWith(const Run& run, const std::string& prefix) {
  return static_cast<std::size_t>(
      std::count_if(run.lines.begin(), run.lines.end(),
                    [&](const std::string& line) { return line.starts_with(prefix); }));
}
