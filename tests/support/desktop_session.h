#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

// A private X desktop for one test: a virtual X server on a free display, a window manager
// that speaks EWMH (openbox) and a system tray (trayer) at the top right of the screen. Each
// is started and waited for (with a time limit) in the constructor and stopped in the
// destructor, also when a test fails.
class DesktopSession {
 public:
  struct Options {
    bool windowManager = true;
    // The window manager's command: openbox unless a test asks for another.
    std::vector<std::string> windowManagerCommand = {"openbox", "--sm-disable"};
    bool tray = true;
    int width = 1280;
    int height = 800;
    // The Xft.dpi the session's resources set (as a desktop's settings daemon does); 0: none.
    int xftDpi = 0;
    int trayHeight = 24;  // in pixels
  };

  DesktopSession();
  explicit DesktopSession(Options options);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // ":N", for XOpenDisplay and $DISPLAY.
  const std::string& display() const { return display_; }
  // The session's own connection, which other clients' state (monitors, grabs) hangs on.
  _XDisplay* connection() const { return connection_; }

  // Starts a window manager, for a session made without one, and waits until it manages
  // windows (xfwm4, marco, ...); then the system tray, which goes in its care.
  void startWindowManager(const std::vector<std::string>& command);
  void startTray();

  // Adds or removes a RandR monitor on part of the screen, as plugging in a display would.
  void addMonitor(const std::string& name, int x, int y, int width, int height);
  void removeMonitor(const std::string& name);

  // Starts a program on the session's display; it is stopped with the session.
  pid_t startClient(const std::vector<std::string>& command);
  // Stops a program the session started, before the session ends.
  void stopClient(pid_t pid);

  // Calls CONDITION until it holds or TIMEOUT passes; false when it never held.
  bool waitUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  pid_t spawn(const std::vector<std::string>& command, int keepDescriptor = -1);
  void startServer(const Options& options);
  void stopProcesses();

  std::filesystem::path logFolder_;
  std::string display_;
  _XDisplay* connection_ = nullptr;
  std::vector<pid_t> processes_;  // in start order; stopped in reverse
  bool windowManager_ = false;
  int trayHeight_ = 24;
};
