/*
 * Forks and execs programs for tests, moves their input and output through pipes or log files, and
 * reaps them within deadlines. A long-running process, a one-shot tool run and a conversation all
 * start through the same fork path, which is given descriptors that are already open. The two
 * kinds of owner object set their process id to -1 once the child is reaped, so that no later
 * signal goes to a number the system may have given to another process. A conversation also keeps
 * output read past one answer, and the next exchange looks there first.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <utility>

#include "tests/support/required_program.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Builds the child's variables in a map, so that an override replaces the inherited entry instead
// of standing beside it. With PATH=/bin and LANG=C inherited, the overrides {LANG: "", TZ: "UTC"}
// give PATH=/bin and TZ=UTC.
std::vector<std::string> environmentWith(const Environment& overrides) {
  Environment merged;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    auto equals = text.find('=');
    // Only the first equals sign separates: "A=b=c" is the name A with the value "b=c".
    if (equals != std::string::npos) merged[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : overrides) {
    if (value.empty()) {
      merged.erase(name);
    } else {
      merged[name] = value;
    }
  }
  std::vector<std::string> list;
  for (const auto& [name, value] : merged) list.push_back(name + "=" + value);
  return list;
}

// The pointers borrow the strings' own storage, so TEXTS must stay alive and unchanged until the
// exec. The null pointer at the end is how execvpe finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Forks a child that runs COMMAND with its standard input on INPUT (-1: nothing), its standard
// output and error on OUTPUT and ERRORS, keeping KEEP open; the child gets SIGKILL when this
// process dies.
pid_t spawn(const std::vector<std::string>& command, const Environment& overrides, int output,
            int errors, int keep, int input = -1) {
  // execvpe looks the program up on this process's PATH, whatever the child's environment.
  requireProgram(command.front());
  // The argument and environment lists are built before the fork because they allocate memory,
  // which a child forked from a process with several threads must not do.
  std::vector<std::string> arguments = command;
  std::vector<std::string> environment = environmentWith(overrides);
  std::vector<char*> argv = pointersTo(arguments);
  std::vector<char*> envp = pointersTo(environment);
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot fork for " + command.front());
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal only covers a parent that dies after the prctl call. If the parent died
    // before it, the child already has another parent and would never be signalled, so it leaves
    // by itself.
    if (getppid() != parent) _exit(127);
    // Descriptors made by dup2 do not carry close-on-exec, so the three standard streams survive
    // the exec while the originals opened with O_CLOEXEC go away.
    dup2(input >= 0 ? input : open("/dev/null", O_RDONLY), STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    if (keep >= 0) fcntl(keep, F_SETFD, 0);
    // In a process group of its own the child does not get signals meant for the test's group,
    // such as Ctrl-C in a terminal.
    setpgid(0, 0);
    execvpe(argv[0], argv.data(), envp.data());
    // Reached only when the exec failed. _exit skips the exit handlers and buffered output that
    // the child inherited from the test.
    _exit(127);
  }
  return pid;
}

// True at most once for a child, since a successful wait uses up its status; the caller must then
// forget the process id.
bool reaped(pid_t pid, int* status) {
  return waitpid(pid, status, WNOHANG) == pid;
}

// Waits for PID to end, at most until DEADLINE.
bool waitFor(pid_t pid, Clock::time_point deadline, int* status) {
  // The child is checked before the clock, so one that has already ended is reaped even when the
  // deadline has passed.
  while (!reaped(pid, status)) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(const Environment& changes) {
  for (const auto& [name, value] : changes) {
    const char* before = std::getenv(name.c_str());
    // The old value is copied before setenv or unsetenv can invalidate the pointer from getenv. An
    // empty optional means the variable was not set, which differs from one set to an empty text.
    saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
}

ScopedEnvironment::~ScopedEnvironment() {
  for (auto saved = saved_.rbegin(); saved != saved_.rend(); ++saved) {
    if (saved->second) {
      setenv(saved->first.c_str(), saved->second->c_str(), 1);
    } else {
      unsetenv(saved->first.c_str());
    }
  }
}

ChildProcess::ChildProcess(const std::vector<std::string>& command, const Environment& overrides,
                           const std::filesystem::path& log, int keep) {
  int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (output < 0) throw std::runtime_error("cannot write " + log.string());
  // Both streams share one open file, so output and errors stand in the log in the order they were
  // written.
  pid_ = spawn(command, overrides, output, output, keep);
  close(output);
}

ChildProcess::~ChildProcess() {
  stop();
}

// Finding that the child has ended also reaps it: its exit status is dropped and pid() gives -1
// from then on.
bool ChildProcess::running() {
  int status = 0;
  if (pid_ < 0) return false;
  if (!reaped(pid_, &status)) return true;
  pid_ = -1;
  return false;
}

void ChildProcess::stop(std::chrono::milliseconds timeout) {
  if (pid_ < 0) return;
  int status = 0;
  kill(pid_, SIGTERM);
  kill(pid_, SIGCONT);  // a stopped process ends only once it runs again
  if (!waitFor(pid_, Clock::now() + timeout, &status)) {
    // SIGKILL cannot be caught or ignored, so the wait after it needs no time limit.
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
}

ToolOutcome runTool(const std::vector<std::string>& command, const Environment& overrides,
                    std::chrono::milliseconds timeout) {
  int outputPipe[2];
  int errorPipe[2];
  if (pipe2(outputPipe, O_CLOEXEC) != 0) return {-1, "", "cannot make a pipe"};
  if (pipe2(errorPipe, O_CLOEXEC) != 0) {
    close(outputPipe[0]);
    close(outputPipe[1]);
    return {-1, "", "cannot make a pipe"};
  }
  pid_t pid = spawn(command, overrides, outputPipe[1], errorPipe[1], -1);
  // A read reports the end only when no write end is left open, so this process must close its own
  // copies.
  close(outputPipe[1]);
  close(errorPipe[1]);

  ToolOutcome outcome{-1, "", ""};
  Clock::time_point deadline = Clock::now() + timeout;
  // Both pipes are watched together: a tool that fills one while only the other is being read
  // would block and never end.
  pollfd reading[2] = {{outputPipe[0], POLLIN, 0}, {errorPipe[0], POLLIN, 0}};
  std::string* texts[2] = {&outcome.output, &outcome.errors};
  int openPipes = 2;
  while (openPipes > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || poll(reading, 2, static_cast<int>(left.count())) <= 0) break;
    for (int i = 0; i < 2; ++i) {
      // A finished pipe has descriptor -1, which poll skips. Other events than POLLIN count too,
      // since a hang-up is how a closed pipe shows, and the read then gives 0.
      if (reading[i].fd < 0 || !reading[i].revents) continue;
      char buffer[4096];
      ssize_t n = read(reading[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(reading[i].fd);
        reading[i].fd = -1;
        --openPipes;
      }
    }
  }
  for (const pollfd& descriptor : reading) {
    if (descriptor.fd >= 0) close(descriptor.fd);
  }
  int status = 0;
  // The exit status counts only when both pipes reached their end and the tool exited by itself in
  // time. Otherwise the status is -1, and the text collected so far is still returned.
  if (openPipes == 0 && waitFor(pid, deadline, &status) && WIFEXITED(status)) {
    outcome.status = WEXITSTATUS(status);
  } else {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    outcome.status = -1;
  }
  return outcome;
}

Conversation::Conversation(const std::vector<std::string>& command, const Environment& overrides,
                           const std::filesystem::path& errorLog)
    : errorLog_(errorLog) {
  int toChild[2];
  int fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  if (pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  int errors = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (errors < 0) throw std::runtime_error("cannot write " + errorLog.string());
  pid_ = spawn(command, overrides, fromChild[1], errors, -1, toChild[0]);
  close(errors);
  // The child's ends are closed here so that its exit shows as the end of its output. The child in
  // turn loses the write end of its own input at the exec, so closing input_ later really ends
  // that input.
  close(toChild[0]);
  close(fromChild[1]);
  input_ = toChild[1];
  output_ = fromChild[0];
  // A program that ended must not end this one with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
}

Conversation::~Conversation() {
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
  if (pid_ < 0) return;
  int status = 0;
  kill(pid_, SIGTERM);
  if (!waitFor(pid_, Clock::now() + std::chrono::seconds(5), &status)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
}

// Returns after one successful read, which may hold part of a line or several lines; only an
// interrupted read is tried again.
bool Conversation::readMore(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd reading{output_, POLLIN, 0};
    if (left.count() <= 0 || poll(&reading, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(output_, buffer, sizeof buffer);
    if (n > 0) {
      unread_.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    if (n == 0 || errno != EINTR) return false;
  }
}

std::optional<std::string> Conversation::exchange(
    const std::string& lines, const std::function<bool(const std::string&)>& answered,
    std::chrono::milliseconds timeout) {
  if (input_ < 0 ||
      write(input_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) {
    return std::nullopt;
  }
  const Clock::time_point deadline = Clock::now() + timeout;
  std::string text;
  do {
    // Lines left from an earlier read are tried before waiting for more. With "ok\nnext" in
    // unread_ and an answer that matches "ok", the result is "ok\n" and "next" stays for the
    // following call.
    for (std::size_t end; (end = unread_.find('\n')) != std::string::npos;) {
      const std::string line = unread_.substr(0, end);
      text += unread_.substr(0, end + 1);
      unread_.erase(0, end + 1);
      if (answered(line)) return text;
    }
  } while (readMore(deadline));
  return std::nullopt;
}

ToolOutcome Conversation::finish(std::chrono::milliseconds timeout) {
  close(input_);
  input_ = -1;
  const Clock::time_point deadline = Clock::now() + timeout;
  // Draining the output first keeps the program from blocking on a full pipe when it should be
  // ending. The drain and the wait share one deadline.
  while (readMore(deadline)) {
  }
  ToolOutcome outcome{-1, std::exchange(unread_, {}), ""};
  int status = 0;
  if (waitFor(pid_, deadline, &status)) {
    // After a timeout pid_ keeps its value, so the destructor still stops the program.
    pid_ = -1;
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  }
  std::ifstream log(errorLog_);
  outcome.errors.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
  return outcome;
}
