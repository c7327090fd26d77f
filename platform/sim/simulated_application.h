#pragma once

#include <optional>
#include <string>

#include "platform/running_application.h"

namespace sim {

// One application launched on the simulated Mac. Once it has quit, it keeps its last state and
// refuses every request, like the handle of a terminated application.
class SimulatedApplication : public mac::NSRunningApplication {
 public:
  SimulatedApplication(std::optional<std::string> name, mac::NSApplicationActivationPolicy policy,
                       bool hidden);

  mac::NSApplicationActivationPolicy activationPolicy() const override { return policy_; }
  std::optional<std::string> localizedName() const override { return name_; }
  bool isHidden() const override { return hidden_; }
  bool hide() override;
  bool unhide() override;

  // The user hides or shows it (Command-H, a click on its Dock icon); nothing once it quit.
  void setHiddenByUser(bool hidden);
  void terminate() { running_ = false; }

  // Every request sent through the platform, answered or not, so that a test can count them.
  int hideRequests() const { return hideRequests_; }
  int unhideRequests() const { return unhideRequests_; }

 private:
  // Applies a request; false when the application has quit.
  bool request(bool hidden);

  std::optional<std::string> name_;
  mac::NSApplicationActivationPolicy policy_;
  bool hidden_;
  bool running_ = true;
  int hideRequests_ = 0;
  int unhideRequests_ = 0;
};

}  // namespace sim
