// The desktop console's command lines: each input is up to eight lines run by one console of
// the process against a bare X server it starts (Xvfb, no window manager, no app), so that
// what is fuzzed is the console's reading of the lines, its commands' arguments and what it
// tells of the desktop, with no process started per input.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "console/command_error.h"
#include "console/console.h"
#include "console/desktop/desktop_driver.h"
#include "console/words.h"
#include "platform/desktop/app_paths.h"
#include "platform/desktop/x11/host.h"
#include "tests/support/desktop_session.h"

namespace {

DesktopSession::Options bareServer() {
  DesktopSession::Options options;
  options.windowManager = false;
  options.tray = false;
  return options;
}

// The user's folders and settings stay out of reach: a home of the process's own, with no bus
// and settings kept in memory.
struct PrivateHome {
  PrivateHome() {
    char made[] = "/tmp/stagecurtain-fuzz-home-XXXXXX";
    if (!mkdtemp(made)) std::abort();
    folder = made;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
      setenv(name, made, 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/stagecurtain-fuzz", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
  }
  ~PrivateHome() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
};

struct Desktop {
  Desktop() {
    host = x11::Host::open(session.display().c_str());
    if (!host) {
      std::fprintf(stderr, "cannot open the fuzzer's X display %s\n", session.display().c_str());
      std::abort();
    }
    desktop::appPaths() = {STAGECURTAIN_BUNDLE_PATH, (home.folder / "defaults.plist").string()};
  }

  PrivateHome home;
  DesktopSession session{bareServer()};
  std::unique_ptr<x11::Host> host;
  std::ostringstream out;
  // No app takes in the clicks and keys: nothing to wait for after them.
  DesktopDriver driver{{.settleTime = std::chrono::steady_clock::duration::zero()}};
  Console console{driver, out, {}};
};

// Left out: commands that write files where the line says, and real time passing.
bool leftOut(std::string_view line) {
  try {
    const auto words = splitWords(line);
    return !words.empty() && (words.front() == "screenshot" || words.front() == "wait");
  } catch (const CommandError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Desktop desktop;
  std::string_view lines(reinterpret_cast<const char*>(data), size);
  constexpr int kMostLines = 8;
  for (int count = 0; count < kMostLines && !lines.empty(); ++count) {
    const std::size_t end = std::min(lines.find('\n'), lines.size());
    const std::string line(lines.substr(0, end));
    lines.remove_prefix(std::min(end + 1, lines.size()));
    if (!leftOut(line)) desktop.console.execute(line);
  }
  desktop.out.str("");
  return 0;
}
