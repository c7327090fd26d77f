#include "platform/desktop/x11/running_applications.h"
#include "platform/desktop/termination.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "platform/desktop/x11/client_cache.h"
#include "platform/desktop/x11/ewmh.h"
#include "platform/diagnostics.h"

using namespace mac;

namespace desktop {

namespace {

constexpr const char* kShellName = "Finder";

bool isAppWindow(const x11::Client& window) {
  return window.type == x11::WindowType::Normal || window.type == x11::WindowType::Dialog;
}

// How long the window manager has to minimise what it was asked to, and how often its answer
// is looked at meanwhile.
constexpr std::chrono::milliseconds kMinimiseAnswerTime{500};
constexpr std::chrono::milliseconds kAnswerLookInterval{10};

// Tells of each app whose windows the window manager left on screen.
void reportWindowsLeftOnScreen(x11::Connection& connection,
                               const std::vector<x11::WindowId>& stayed) {
  std::vector<x11::Client> refused;
  for (const x11::Client& client : x11::clientCache(connection).clients()) {
    if (std::find(stayed.begin(), stayed.end(), client.window) != stayed.end())
      refused.push_back(client);
  }
  for (const x11::ClientGroup& group : x11::groupByProcess(refused)) {
    std::string titles;
    for (const x11::Client& window : group.windows)
      titles += (titles.empty() ? "\"" : ", \"") + window.title + "\"";
    writeLine(group.name + " not hidden: the window manager left " +
              std::to_string(group.windows.size()) +
              (group.windows.size() == 1 ? " window" : " windows") + " on screen (" + titles + ")");
  }
}

// Looks at the window manager's answer to the minimise requests through LATER, without holding
// up the app meanwhile; one look is pending at a time, for every app of a hiding pass.
void confirmMinimised(x11::Connection& connection, const AfterThisStep& later) {
  static bool pending = false;
  if (!later)
    return reportWindowsLeftOnScreen(
        connection, x11::clientCache(connection).awaitMinimised(kMinimiseAnswerTime));
  if (pending) return;
  pending = true;
  later(kAnswerLookInterval, [&connection, later] {
    pending = false;
    auto answer = x11::clientCache(connection).minimiseAnswer(kMinimiseAnswerTime);
    if (answer) {
      reportWindowsLeftOnScreen(connection, *answer);
    } else {
      confirmMinimised(connection, later);
    }
  });
}

// One process's windows, looked up in the client cache on every question: windows come and go.
class DesktopApplication : public NSRunningApplication {
 public:
  DesktopApplication(x11::Connection& connection, const x11::ClientGroup& group,
                     AfterThisStep later)
      : connection_(connection),
        later_(std::move(later)),
        group_{group.pid, group.windows.front().className} {
    bool shell = std::any_of(group.windows.begin(), group.windows.end(), [](const auto& window) {
      return window.type == x11::WindowType::Desktop;
    });
    bool regular = std::any_of(group.windows.begin(), group.windows.end(), isAppWindow);
    if (shell) {
      name_ = kShellName;
    } else if (!group.name.empty()) {
      name_ = group.name;
    }
    policy_ = (shell || regular) && group_.pid != static_cast<unsigned long>(getpid())
                  ? NSApplicationActivationPolicy::Regular
                  : NSApplicationActivationPolicy::Accessory;
  }

  NSApplicationActivationPolicy activationPolicy() const override { return policy_; }
  std::optional<std::string> localizedName() const override { return name_; }

  bool isHidden() const override {
    std::vector<x11::Client> windows = appWindows();
    return !windows.empty() && std::all_of(windows.begin(), windows.end(),
                                           [](const auto& window) { return window.minimised; });
  }

  // The requests go out without waiting for the window manager, whose answer is looked at
  // later.
  bool hide() override {
    if (displayLost()) return false;
    x11::ClientCache& cache = x11::clientCache(connection_);
    std::vector<x11::Client> windows = appWindows();
    std::vector<x11::WindowId> asked;
    for (const x11::Client& window : windows) {
      // A second pass asks again only for what came back.
      if (!window.minimised && !cache.awaitingMinimise(window.window))
        asked.push_back(window.window);
    }
    if (!asked.empty()) {
      cache.requestMinimise(asked);
      confirmMinimised(connection_, later_);
    }
    return !windows.empty();
  }

  bool unhide() override {
    if (displayLost()) return false;
    std::vector<x11::Client> windows = appWindows();
    std::vector<x11::WindowId> asked;
    x11::ClientCache& cache = x11::clientCache(connection_);
    for (const x11::Client& window : windows) {
      cache.forgetRefusal(window.window);
      if (window.minimised) asked.push_back(window.window);
    }
    cache.requestRestore(asked);
    return !windows.empty();
  }

  // The titles of the windows the window manager refused to minimise.
  std::vector<std::string> windowsLeftOnScreen() const {
    std::vector<std::string> titles;
    for (const x11::Client& window : appWindows()) {
      if (x11::clientCache(connection_).refused(window.window)) titles.push_back(window.title);
    }
    return titles;
  }

  std::string identity() const {
    return group_.pid ? "process " + std::to_string(*group_.pid) : "class " + group_.className;
  }

  std::string description() const override {
    return "<DesktopApplication " + name_.value_or("(null)") + ">";
  }

 private:
  // The normal windows and dialogs of this application that the window manager has now.
  std::vector<x11::Client> appWindows() const {
    std::vector<x11::Client> windows = x11::clientCache(connection_).clients(group_);
    std::erase_if(windows, [](const x11::Client& window) { return !isAppWindow(window); });
    return windows;
  }

  x11::Connection& connection_;
  AfterThisStep later_;
  x11::ClientGroupKey group_;  // which windows are this application's
  std::optional<std::string> name_;
  NSApplicationActivationPolicy policy_;
};

}  // namespace

std::vector<std::string> windowsLeftOnScreen(const NSRunningApplication& application) {
  auto* ours = dynamic_cast<const DesktopApplication*>(&application);
  return ours ? ours->windowsLeftOnScreen() : std::vector<std::string>{};
}

std::string applicationIdentity(const NSRunningApplication& application) {
  auto* ours = dynamic_cast<const DesktopApplication*>(&application);
  return ours ? ours->identity() : application.description();
}

std::vector<std::shared_ptr<NSRunningApplication>> runningApplications(x11::Connection& connection,
                                                                       const AfterThisStep& later) {
  std::vector<std::shared_ptr<NSRunningApplication>> applications;
  for (const x11::ClientGroup& group :
       x11::groupByProcess(x11::clientCache(connection).clients())) {
    applications.push_back(std::make_shared<DesktopApplication>(connection, group, later));
  }
  return applications;
}

}  // namespace desktop
