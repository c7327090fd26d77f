#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Programs that tests start: each runs with an environment of its own, dies with the test
// process, and is stopped (and waited for) when its owner lets go of it.

// The current environment with some variables changed (an empty value removes one).
using Environment = std::map<std::string, std::string>;

// Changes this process's environment (an empty value removes a variable) until it goes away.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const Environment& changes);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class ChildProcess {
 public:
  // Starts COMMAND with the environment changed by OVERRIDES, its output going to LOG. The
  // descriptor KEEP, when not -1, stays open in the child under the same number.
  ChildProcess(const std::vector<std::string>& command, const Environment& overrides,
               const std::filesystem::path& log, int keep = -1);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Whether it is still running (a stopped process is running).
  bool running();
  // Asks it to end and waits for it; kills it when it does not end within the timeout.
  void stop(std::chrono::milliseconds timeout = std::chrono::seconds(5));

 private:
  pid_t pid_ = -1;
};

struct ToolOutcome {
  int status;  // the exit status; -1 when it did not finish in time or could not start
  std::string output;
  std::string errors;
};

// Runs a tool to its end, at most TIMEOUT, with the environment changed by OVERRIDES.
ToolOutcome runTool(const std::vector<std::string>& command, const Environment& overrides,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10));

// A program that takes commands on its standard input while it runs, so that a test can look
// at the world between them. Its standard error goes to a log; it is stopped when let go.
class Conversation {
 public:
  Conversation(const std::vector<std::string>& command, const Environment& overrides,
               const std::filesystem::path& errorLog);
  ~Conversation();
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  // Sends LINES and then gives what the program writes up to and including the first line
  // for which ANSWERED holds; empty when none comes within TIMEOUT.
  std::optional<std::string> exchange(const std::string& lines,
                                      const std::function<bool(const std::string&)>& answered,
                                      std::chrono::milliseconds timeout);
  // Ends its input and waits for it to end: its exit status and the rest of its output (status
  // -1 when it did not end in time).
  ToolOutcome finish(std::chrono::milliseconds timeout);
  // Its process, to send it a signal.
  pid_t pid() const { return pid_; }

 private:
  // Reads what the program wrote next into unread_; false at its end or at the deadline.
  bool readMore(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string unread_;  // output read past the last answer
  std::filesystem::path errorLog_;
};
