// Google Benchmark before Xlib, whose macros (None, Bool) clash with C++ names.
#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/event_wait.h"
#include "platform/desktop/x11/ewmh.h"
#include "platform/desktop/x11/running_applications.h"
#include "tests/platform/desktop/x11/event_pump.h"
#include "tests/support/desktop_session.h"

namespace {

// WINDOWS other applications' windows on a real X server under openbox, one process each (as
// their _NET_WM_PID says), put up by a connection of their own.
class BusyDesktop {
 public:
  explicit BusyDesktop(int windows)
      : session_({.tray = false}),
        others_(x11::openConnection(session_.display().c_str())),
        app_(x11::openConnection(session_.display().c_str())) {
    for (int i = 0; i < windows; ++i) {
      ::Window window = XCreateSimpleWindow(others_->display, others_->root, 10 + i, 10 + i, 200,
                                            120, 0, 0, 0xFFFFFF);
      const std::string title = "window " + std::to_string(i);
      XStoreName(others_->display, window, title.c_str());
      XClassHint hint{const_cast<char*>("other"), const_cast<char*>("Other")};
      XSetClassHint(others_->display, window, &hint);
      long pid = 4'000'000 + i;  // no process of this machine
      XChangeProperty(others_->display, window, x11::atom(*others_, "_NET_WM_PID"), XA_CARDINAL, 32,
                      PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
      XMapWindow(others_->display, window);
    }
    XSync(others_->display, False);
    pumpUntil(
        *app_, [&] { return x11::clientList(*app_).size() == static_cast<std::size_t>(windows); },
        std::chrono::seconds(20));
  }

  x11::Connection& app() { return *app_; }
  int minimised() {
    int count = 0;
    for (const x11::Client& client : x11::clientList(*app_)) count += client.minimised;
    return count;
  }

 private:
  DesktopSession session_;
  std::unique_ptr<x11::Connection> others_;
  std::unique_ptr<x11::Connection> app_;
};

// The app's hiding step on the main thread: the running applications read and each asked to
// hide, the requests sent as the run loop goes back to waiting; the window manager's answer is
// looked at later. With UNTIL_MINIMISED the time also
// counts until the window manager minimised every window. Showing them again is not counted.
void hideTheOtherApps(benchmark::State& state, bool untilMinimised) {
  const int windows = static_cast<int>(state.range(0));
  BusyDesktop desktop(windows);
  x11::Connection& connection = desktop.app();
  std::vector<std::function<void()>> looks;
  auto later = [&](std::chrono::milliseconds, std::function<void()> look) {
    looks.push_back(std::move(look));
  };
  // What the app's run loop does with the looks at the answer.
  auto answerLooks = [&] {
    while (!looks.empty()) {
      x11::waitForEvents(connection,
                         std::chrono::steady_clock::now() + std::chrono::milliseconds(1));
      std::exchange(looks, {}).front()();
    }
  };
  for (auto _ : state) {
    for (const auto& application : desktop::runningApplications(connection, later))
      application->hide();
    x11::prepareToWait(connection);
    if (untilMinimised) answerLooks();

    state.PauseTiming();
    answerLooks();
    if (desktop.minimised() != windows) state.SkipWithError("the window manager left windows");
    for (const auto& application : desktop::runningApplications(connection, later))
      application->unhide();
    pumpUntil(
        connection, [&] { return desktop.minimised() == 0; }, std::chrono::seconds(10));
    // The app idles between a show and the next hide: its run loop hands out what the window
    // manager still changes after showing the windows.
    pumpFor(connection, std::chrono::milliseconds(20));
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(windows) + " windows of as many apps");
}

void BM_HidingStep(benchmark::State& state) {
  hideTheOtherApps(state, false);
}
void BM_HidingUntilTheWindowManagerMinimisedEveryWindow(benchmark::State& state) {
  hideTheOtherApps(state, true);
}
// The wall clock counts: the window manager's work is part of the wait.
BENCHMARK(BM_HidingStep)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HidingUntilTheWindowManagerMinimisedEveryWindow)
    ->Arg(5)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
