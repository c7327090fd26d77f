/*
 * Runs the built program as a child process on a pseudo-terminal and checks what it prints in
 * answer to raw keystrokes. A test starts a TerminalSession on the fixture's folder, waits for the
 * prompt, alternates type() and shows(), and closes with end() for the exit status. shows() moves
 * forward through one growing transcript, so expectations must follow the order of the output. Two
 * sessions on the same folder share their configuration, which is how the history test links its
 * runs.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The stagecurtain program at a terminal, as a person types at it: line editing, Ctrl-C, Tab
// completion and the history kept across runs.

namespace {

using namespace std::chrono_literals;

// stagecurtain on a pseudo-terminal, with a configuration folder of its own.
class TerminalSession {
 public:
  explicit TerminalSession(const std::filesystem::path& folder) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 200;
    pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
    // forkpty returns 0 in the child, whose standard streams are already the terminal; the parent
    // keeps the other side in terminal_.
    if (pid_ == 0) {
      setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
      setenv("TERM", "xterm", 1);
      const std::string defaults = (folder / "defaults.plist").string();
      execl(STAGECURTAIN_PROGRAM, STAGECURTAIN_PROGRAM, "--defaults", defaults.c_str(), nullptr);
      // Reached only when execl fails. _exit skips the exit handlers and the buffers copied from
      // the test process.
      _exit(127);
    }
  }
  ~TerminalSession() {
    // Once end() has reaped the child, its process id may be in use again, so only a child not yet
    // reaped is killed. The waitpid then leaves no zombie.
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) close(terminal_);
  }

  // Returns nothing because ASSERT_EQ needs a void function; a failure leaves this method only,
  // and the calling test goes on.
  void type(const std::string& keys) {
    ASSERT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Whether `text` shows on the terminal (after what was found before) within a few seconds.
  bool shows(const std::string& text, std::chrono::milliseconds patience = 10s) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
      // The search starts after the last match, not at the newest chunk, so text split between two
      // reads is still found.
      if (const auto found = screen_.find(text, searchedTo_); found != std::string::npos) {
        searchedTo_ = found + text.size();
        return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          giveUp - std::chrono::steady_clock::now());
      if (left <= 0ms) return false;
      pollfd ready{terminal_, POLLIN, 0};
      // A timeout or an interrupted poll goes round again, and the deadline above ends the loop.
      if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[4096];
      const ssize_t count = read(terminal_, chunk, sizeof chunk);
      if (count <= 0) return false;
      screen_.append(chunk, static_cast<std::size_t>(count));
    }
  }

  // Ctrl-D at the prompt, and the program's exit status; -1 when it does not end in time.
  int end() {
    // At the prompt: typed ahead while a command runs, Ctrl-D is the terminal's end of a line.
    shows("stagecurtain> ");
    type("\x04");
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > giveUp) return -1;  // the destructor stops it
      // Draining matters: a child that fills the terminal's buffer would block in its write and
      // never exit.
      shows("\x01", 100ms);                                      // reads what it prints meanwhile
    }
    ended_ = true;
    // A child ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& screen() const { return screen_; }

 private:
  pid_t pid_ = -1;
  int terminal_ = -1;
  bool ended_ = false;
  std::string screen_;
  std::size_t searchedTo_ = 0;
};

class ConsoleTerminal : public ::testing::Test {
 protected:
  ConsoleTerminal()
      : folder_(std::filesystem::temp_directory_path() /
                ("stagecurtain-terminal-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(folder_);
  }
  ~ConsoleTerminal() override {
    // With an error code, remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path folder_;
};

TEST_F(ConsoleTerminal, CtrlCAbandonsTheLineAndTheSessionGoesOn) {
  TerminalSession session(folder_);
  ASSERT_TRUE(session.shows("stagecurtain> "));
  session.type("sim app launch Abandoned");
  ASSERT_TRUE(session.shows("Abandoned"));
  session.type("\x03");
  ASSERT_TRUE(session.shows("^C"));
  session.type("sim app launch Typed\r");
  ASSERT_TRUE(session.shows("# Typed launched")) << session.screen();
  EXPECT_EQ(session.end(), 0) << session.screen();
  // Looks through the whole transcript, because shows() would skip what came before the last
  // match.
  EXPECT_EQ(session.screen().find("# Abandoned launched"), std::string::npos);
}

TEST_F(ConsoleTerminal, TabCompletesCommandWordsAndQuotesAFileNameWithASpace) {
  const auto picture = folder_ / "My Picture.png";
  std::filesystem::copy_file(
      STAGECURTAIN_BUNDLE_PATH "/Contents/Resources/desktop-pictures/slate.png", picture);
  TerminalSession session(folder_);
  ASSERT_TRUE(session.shows("stagecurtain> "));
  // No space is typed between the tab and the size, so the completion has to supply it.
  session.type("sim screen a\t800x600\r");
  ASSERT_TRUE(session.shows("# display 2 (screen 1) attached")) << session.screen();
  session.type("sim wallpaper 1 " + (folder_ / "My").string() + "\t\r");
  EXPECT_TRUE(session.shows("# wallpaper of display 2 (screen 1): " + picture.string()))
      << session.screen();
  EXPECT_EQ(session.end(), 0) << session.screen();
}

TEST_F(ConsoleTerminal, KeepsTheHistoryAcrossRuns) {
  {
    TerminalSession first(folder_);
    ASSERT_TRUE(first.shows("stagecurtain> "));
    first.type("sim mic 40\r");
    ASSERT_TRUE(first.shows("# microphone input volume: 40"));
    EXPECT_EQ(first.end(), 0);
  }
  std::ifstream history(folder_ / "stagecurtain" / "history");
  std::stringstream kept;
  kept << history.rdbuf();
  EXPECT_NE(kept.str().find("sim mic 40"), std::string::npos);
  TerminalSession second(folder_);
  ASSERT_TRUE(second.shows("stagecurtain> "));
  second.type("sim mic 60\r");
  ASSERT_TRUE(second.shows("# microphone input volume: 60"));
  // The history ends with `sim mic 40`, `sim mic 60`: the first up arrow recalls 60, the second
  // 40.
  second.type("\x1b[A\x1b[A\r");  // two lines back: the first run's command
  EXPECT_TRUE(second.shows("# microphone input volume: 40")) << second.screen();
  EXPECT_EQ(second.end(), 0);
}

}  // namespace
