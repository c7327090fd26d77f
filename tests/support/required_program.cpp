/*
 * Checks that an external program can be run before a test depends on it, and otherwise throws an
 * error that names the package to install. The one-argument form supplies this process's PATH and
 * hands over to the other, which does the check and takes its hint from the package table.
 */
#include "tests/support/required_program.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

// scripts/install-deps.sh installs every one of these packages.
const std::map<std::string, std::string>& packageOfProgram() {
  // Built on the first call and kept until the process ends, so the returned reference stays
  // valid.
  static const std::map<std::string, std::string> packages{
      {"appstreamcli", "appstream"},
      {"bash", "bash"},
      {"caja", "caja"},
      {"cpack", "cmake"},
      {"dbus-daemon", "dbus-daemon"},
      {"dbus-send", "dbus-bin"},
      {"dconf", "dconf-cli"},
      {"desktop-file-validate", "desktop-file-utils"},
      {"dpkg", "dpkg"},
      {"dpkg-deb", "dpkg"},
      {"dpkg-shlibdeps", "dpkg-dev"},
      {"file", "file"},
      {"gdbus", "libglib2.0-bin"},
      {"glib-compile-schemas", "libglib2.0-bin"},
      {"gsettings", "libglib2.0-bin"},
      {"help2man", "help2man"},
      {"marco", "marco"},
      {"openbox", "openbox"},
      {"pactl", "pulseaudio-utils"},
      {"pcmanfm", "pcmanfm"},
      {"pipewire", "pipewire"},
      {"pulseaudio", "pulseaudio"},
      {"pw-cli", "pipewire-bin"},
      {"rsvg-convert", "librsvg2-bin"},
      {"setpriv", "util-linux"},
      {"trayer", "trayer"},
      {"xclock", "x11-apps"},
      {"xcompmgr", "xcompmgr"},
      {"xfconf-query", "xfconf"},
      {"xfdesktop", "xfdesktop4"},
      {"xfwm4", "xfwm4"},
      {"xkill", "x11-utils"},
      {"xprop", "x11-utils"},
      {"xset", "x11-xserver-utils"},
      {"xterm", "xterm"},
      {"Xvfb", "xvfb"},
      {"xwininfo", "x11-utils"},
  };
  return packages;
}

namespace {

bool runnable(const std::string& path) {
  return access(path.c_str(), X_OK) == 0;
}

bool onSearchPath(const std::string& program, const std::string& searchPath) {
  std::istringstream folders(searchPath);
  for (std::string folder; std::getline(folders, folder, ':');) {
    // An empty entry means the current folder: with ":/usr/bin", xterm is tried as ./xterm and
    // then as /usr/bin/xterm.
    if (runnable((folder.empty() ? "." : folder) + "/" + program)) return true;
  }
  return false;
}

}  // namespace

void requireProgram(const std::string& program, const std::string& searchPath) {
  // As in a shell, a slash makes it a path that is tested directly, and the search path is not
  // used.
  const bool isPath = program.find('/') != std::string::npos;
  if (isPath ? runnable(program) : onSearchPath(program, searchPath)) return;
  std::string message = "the test runs " + program + ", which is not ";
  message += isPath ? "there" : "installed";
  auto package = packageOfProgram().find(program);
  // A program without an entry in the table still throws, only without the hint.
  if (package != packageOfProgram().end()) {
    message += ": install the Debian package " + package->second +
               " (scripts/install-deps.sh installs everything the tests need)";
  }
  throw std::runtime_error(message);
}

void requireProgram(const std::string& program) {
  const char* path = std::getenv("PATH");
  // The fallback is for an unset PATH; one that is set but empty is passed on and finds nothing.
  requireProgram(program, path ? path : "/usr/bin:/bin");
}
