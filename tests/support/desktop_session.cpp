/*
 * Builds a private X desktop from separate processes and takes it down again. The server comes
 * first, because its display number and the connection to it are what the later steps use; the
 * window manager and then the tray follow, each start polling X properties or selections until the
 * program is really at work. Every program goes through one fork path that records its process id
 * in start order, and the teardown walks that list backwards. A failed start throws an error after
 * stopping what already runs.
 */
#include "tests/support/desktop_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "tests/support/required_program.h"

extern char** environ;

namespace {

using std::chrono::steady_clock;

// A selection has an owner only while some client claims it, which makes it a sign that a service
// such as the tray is up.
bool ownsSelection(::Display* display, const char* selection) {
  return XGetSelectionOwner(display, XInternAtom(display, selection, False)) != None;
}

// A window manager that follows EWMH puts this property on the root window. It shows that one has
// announced itself, not yet that it handles windows.
bool windowManagerRunning(::Display* display) {
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                  XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
               count == 1;
  if (data) XFree(data);
  return found;
}

std::vector<Window> clientList(::Display* display) {
  Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::vector<Window> clients;
  if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 1024, False, XA_WINDOW,
                         &type, &format, &count, &after, &data) == Success &&
      data) {
    // Xlib hands over 32-bit property items as an array of long, even where long has 64 bits, so
    // the data must be read as unsigned long.
    auto* windows = reinterpret_cast<unsigned long*>(data);
    clients.assign(windows, windows + count);
  }
  if (data) XFree(data);
  return clients;
}

bool listsClient(::Display* display, Window window) {
  auto clients = clientList(display);
  return std::find(clients.begin(), clients.end(), window) != clients.end();
}

// Looks only at windows the window manager lists as its clients, so a window that exists but is
// not managed yet does not count.
bool listsClientOfClass(::Display* display, const char* className) {
  for (Window window : clientList(display)) {
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint)) continue;
    bool found = hint.res_class && std::string_view(hint.res_class) == className;
    XFree(hint.res_name);
    XFree(hint.res_class);
    if (found) return true;
  }
  return false;
}

// Stops PID: asks politely, then kills it if it has not gone within a second.
void stopProcess(pid_t pid) {
  kill(pid, SIGTERM);
  auto deadline = steady_clock::now() + std::chrono::seconds(1);
  while (steady_clock::now() < deadline) {
    // Reaping inside the loop lets a program that ends quickly cost a few milliseconds instead of
    // the full second.
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

DesktopSession::DesktopSession() : DesktopSession(Options{}) {}

DesktopSession::DesktopSession(Options options) {
  // mkdtemp writes the folder's real name over the X characters, so this must be a writable array.
  char folder[] = "/tmp/desktop-session-XXXXXX";
  if (!mkdtemp(folder)) throw std::runtime_error("cannot make a folder for the session's logs");
  logFolder_ = folder;
  // Kept in a member because startTray takes no options and can also be called later by a test.
  trayHeight_ = options.trayHeight;
  try {
    startServer(options);
    if (options.windowManager) startWindowManager(options.windowManagerCommand);
    if (options.tray) startTray();
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the programs started
    // so far must be stopped here.
    stopProcesses();  // the logs stay, for the message to point at
    throw;
  }
}

DesktopSession::~DesktopSession() {
  // The programs stop before the folder goes, since they write their logs there. The error code
  // keeps a failed removal from throwing out of the destructor.
  stopProcesses();
  std::error_code ignored;
  std::filesystem::remove_all(logFolder_, ignored);
}

void DesktopSession::startWindowManager(const std::vector<std::string>& command) {
  spawn(command);
  const std::string& name = command.front();
  if (!waitUntil([&] { return windowManagerRunning(connection_); }))
    throw std::runtime_error(name + " did not start on " + display_);
  // It may announce itself before it handles windows, and drop the maps it is asked for until
  // then: ask again until it manages one.
  Window probe =
      XCreateSimpleWindow(connection_, DefaultRootWindow(connection_), 0, 0, 10, 10, 0, 0, 0);
  // The condition also acts: each round in which the probe is not listed asks for the map again,
  // about every 10 milliseconds.
  bool manages = waitUntil([&] {
    if (listsClient(connection_, probe)) return true;
    XMapWindow(connection_, probe);
    return false;
  });
  XDestroyWindow(connection_, probe);
  // Gone from the client list before any test looks at it: the window manager takes it off
  // in its own time.
  const bool forgotten = waitUntil([&] { return !listsClient(connection_, probe); });
  if (!manages || !forgotten)
    throw std::runtime_error(name + " does not manage windows on " + display_);
  // Tells startTray that it can wait for the panel to be managed; without a window manager that
  // wait would run into its time limit.
  windowManager_ = true;
}

void DesktopSession::startTray() {
  spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height",
         std::to_string(trayHeight_), "--SetDockType", "true", "--SetPartialStrut", "false"});
  if (!waitUntil([&] { return ownsSelection(connection_, "_NET_SYSTEM_TRAY_S0"); }))
    throw std::runtime_error("trayer did not start on " + display_);
  // Clicks on its icons get lost while the window manager is still placing the tray.
  if (windowManager_ && !waitUntil([&] { return listsClientOfClass(connection_, "trayer"); }))
    throw std::runtime_error("the window manager did not take trayer's panel on " + display_);
}

void DesktopSession::startServer(const Options& options) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
  std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
  // Xvfb is told the pipe's descriptor number on its command line, so the child must keep that
  // descriptor open under the same number.
  spawn({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", screen, "-nolisten",
         "tcp", "-noreset"},
        pipeEnds[1]);
  // With this copy closed, the read below gets an end of file if Xvfb dies early, instead of
  // waiting out the ten seconds.
  close(pipeEnds[1]);
  // Xvfb writes the number of the display it found free once it accepts connections.
  std::string number;
  pollfd readable{pipeEnds[0], POLLIN, 0};
  auto deadline = steady_clock::now() + std::chrono::seconds(10);
  // The number may come in pieces, such as "1" and then "2\n", so only the line end shows that it
  // is complete. The short poll lets the deadline be looked at again.
  while (steady_clock::now() < deadline && (number.empty() || number.back() != '\n')) {
    if (poll(&readable, 1, 100) <= 0) continue;
    char chunk[16];
    ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
    if (got <= 0) break;
    number.append(chunk, got);
  }
  close(pipeEnds[0]);
  if (number.empty() || number.back() != '\n')
    throw std::runtime_error("Xvfb did not start (log in " + logFolder_.string() + ")");
  number.pop_back();
  display_ = ":" + number;
  connection_ = XOpenDisplay(display_.c_str());
  if (!connection_) throw std::runtime_error("cannot connect to Xvfb on " + display_);
  // Set before the window manager and the tray start, so that they can find it when they connect.
  // An xftDpi of 192 gives the line "Xft.dpi:", a tab and 192.
  if (options.xftDpi > 0) {
    const std::string resources = "Xft.dpi:\t" + std::to_string(options.xftDpi) + "\n";
    XChangeProperty(connection_, DefaultRootWindow(connection_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                    int(resources.size()));
    XSync(connection_, False);
  }
}

pid_t DesktopSession::spawn(const std::vector<std::string>& command, int keepDescriptor) {
  requireProgram(command.front());
  // Everything the child needs is made before fork: after it only async-signal-safe calls.
  std::vector<char*> arguments;
  for (const auto& part : command) arguments.push_back(const_cast<char*>(part.c_str()));
  arguments.push_back(nullptr);
  std::vector<std::string> variables;
  // The inherited DISPLAY is left out so that no program lands on the desktop the test was started
  // from. While Xvfb itself is starting, display_ is empty and the child gets no DISPLAY at all.
  for (char** entry = environ; *entry; ++entry)
    if (std::string_view(*entry).substr(0, 8) != "DISPLAY=") variables.emplace_back(*entry);
  if (!display_.empty()) variables.push_back("DISPLAY=" + display_);
  std::vector<char*> environment;
  for (auto& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  // The log is named after the program's file name, so /usr/bin/openbox writes to openbox.log. A
  // second start of the same program appends to it.
  std::string log =
      (logFolder_ / (std::filesystem::path(command[0]).filename().string() + ".log")).string();
  int logDescriptor = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  pid_t parent = getpid();

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start " + command[0]);
  if (pid == 0) {
    // Never outlive the test, even when it is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, the death signal would never come; the changed
    // parent id shows that case.
    if (getppid() != parent) _exit(127);
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    if (logDescriptor >= 0) {
      dup2(logDescriptor, STDOUT_FILENO);
      dup2(logDescriptor, STDERR_FILENO);
    }
    // Clears close-on-exec on the descriptor, so that it is still open after the exec.
    if (keepDescriptor >= 0) fcntl(keepDescriptor, F_SETFD, 0);
    execvpe(arguments[0], arguments.data(), environment.data());
    _exit(127);
  }
  if (logDescriptor >= 0) close(logDescriptor);
  processes_.push_back(pid);
  return pid;
}

pid_t DesktopSession::startClient(const std::vector<std::string>& command) {
  return spawn(command);
}

void DesktopSession::stopClient(pid_t pid) {
  auto found = std::find(processes_.begin(), processes_.end(), pid);
  // A process id the session did not start, or has already stopped, is ignored, so no foreign
  // process is signalled. Erasing the entry afterwards keeps the teardown from signalling it
  // again.
  if (found == processes_.end()) return;
  stopProcess(pid);
  processes_.erase(found);
}

bool DesktopSession::waitUntil(const std::function<bool()>& condition,
                               std::chrono::milliseconds timeout) {
  auto deadline = steady_clock::now() + timeout;
  for (;;) {
    // The round trip makes the server handle the requests sent so far before the condition looks
    // at the result. The condition is tried at least once, even with a timeout of zero.
    if (connection_) XSync(connection_, False);
    if (condition()) return true;
    if (steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void DesktopSession::addMonitor(const std::string& name, int x, int y, int width, int height) {
  // The monitor gets no outputs: it is only a named rectangle of the one virtual screen.
  XRRMonitorInfo* monitor = XRRAllocateMonitor(connection_, 0);
  monitor->name = XInternAtom(connection_, name.c_str(), False);
  monitor->x = x;
  monitor->y = y;
  monitor->width = width;
  monitor->height = height;
  // The size is in millimetres: 1280 pixels give 320 mm, or about 12.6 inches, hence roughly 102
  // dots per inch.
  monitor->mwidth = width / 4;  // about 100 dots per inch
  monitor->mheight = height / 4;
  XRRSetMonitor(connection_, DefaultRootWindow(connection_), monitor);
  XRRFreeMonitors(monitor);
  XSync(connection_, False);
}

void DesktopSession::removeMonitor(const std::string& name) {
  XRRDeleteMonitor(connection_, DefaultRootWindow(connection_),
                   XInternAtom(connection_, name.c_str(), False));
  XSync(connection_, False);
}

void DesktopSession::stopProcesses() {
  // The connection closes while the server still runs, because Xlib by default ends the whole
  // process when it finds its server gone. In reverse order Xvfb, started first, is stopped last,
  // after the programs that depend on it.
  if (connection_) XCloseDisplay(connection_);
  connection_ = nullptr;
  for (auto pid = processes_.rbegin(); pid != processes_.rend(); ++pid) stopProcess(*pid);
  processes_.clear();
}
