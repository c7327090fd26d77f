/*
 * Turns the window manager's client list into running-application objects, one for each group of
 * windows. The name and the activation policy are settled when an object is built, from the
 * windows of that moment, while hiding, unhiding and asking for the hidden state fetch the client
 * list again. Each object keeps a reference to the connection, so the connection has to outlive
 * the objects handed out.
 */
#include "platform/desktop/running_applications.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/desktop/x11/ewmh.h"

using namespace mac;

namespace desktop {

namespace {

constexpr const char* kShellName = "Finder";

bool isAppWindow(const x11::Client& window) {
  return window.type == x11::WindowType::Normal || window.type == x11::WindowType::Dialog;
}

// One process's windows, found afresh on every question: windows come and go.
class DesktopApplication : public NSRunningApplication {
 public:
  // Reads the first window's class name without a check, so a group must hold at least one window.
  DesktopApplication(x11::Connection& connection, const x11::ClientGroup& group)
      : connection_(connection), pid_(group.pid), className_(group.windows.front().className) {
    bool shell = std::any_of(group.windows.begin(), group.windows.end(), [](const auto& window) {
      return window.type == x11::WindowType::Desktop;
    });
    bool regular = std::any_of(group.windows.begin(), group.windows.end(), isAppWindow);
    // The shell's name wins over the group's own; when neither applies, name_ stays unset and
    // localizedName() gives nothing.
    if (shell) {
      name_ = kShellName;
    } else if (!group.name.empty()) {
      name_ = group.name;
    }
    // A group without a process id compares unequal to getpid(), so it is never taken for this
    // program.
    policy_ = (shell || regular) && pid_ != static_cast<unsigned long>(getpid())
                  ? NSApplicationActivationPolicy::Regular
                  : NSApplicationActivationPolicy::Accessory;
  }

  NSApplicationActivationPolicy activationPolicy() const override { return policy_; }
  std::optional<std::string> localizedName() const override { return name_; }

  bool isHidden() const override {
    std::vector<x11::Client> windows = appWindows();
    // all_of is true for an empty list, so the first test keeps an application without windows
    // from counting as hidden.
    return !windows.empty() && std::all_of(windows.begin(), windows.end(),
                                           [](const auto& window) { return window.minimised; });
  }

  bool hide() override {
    std::vector<x11::Client> windows = appWindows();
    for (const x11::Client& window : windows) {
      if (!window.minimised) x11::minimiseWindow(connection_, window.window);
    }
    x11::sync(connection_);
    // Tells whether there was a window to act on, not whether one changed: windows that were all
    // minimised already still give true.
    return !windows.empty();
  }

  bool unhide() override {
    std::vector<x11::Client> windows = appWindows();
    for (const x11::Client& window : windows) {
      if (window.minimised) x11::restoreWindow(connection_, window.window);
    }
    x11::sync(connection_);
    return !windows.empty();
  }

  std::string description() const override {
    return "<DesktopApplication " + name_.value_or("(null)") + ">";
  }

 private:
  // The normal windows and dialogs of this application that the window manager has now.
  std::vector<x11::Client> appWindows() const {
    std::vector<x11::Client> windows;
    for (const x11::Client& window : x11::clientList(connection_)) {
      // As soon as either side has a process id, the ids decide: an application with id 100 does
      // not take a window without one, even when the class names match. Class names count only
      // when both sides lack an id.
      bool same = pid_ || window.pid ? window.pid == pid_ : window.className == className_;
      if (same && isAppWindow(window)) windows.push_back(window);
    }
    return windows;
  }

  x11::Connection& connection_;
  std::optional<unsigned long> pid_;
  std::string className_;
  std::optional<std::string> name_;
  NSApplicationActivationPolicy policy_;
};

}  // namespace

std::vector<std::shared_ptr<NSRunningApplication>> runningApplications(
    x11::Connection& connection) {
  std::vector<std::shared_ptr<NSRunningApplication>> applications;
  for (const x11::ClientGroup& group : x11::groupByProcess(x11::clientList(connection))) {
    applications.push_back(std::make_shared<DesktopApplication>(connection, group));
  }
  return applications;
}

}  // namespace desktop
