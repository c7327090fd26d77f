#pragma once

#include <functional>
#include <optional>
#include <string>

// How a second launch with the same defaults file reaches the app that runs with it: a Unix
// socket beside the instance lock, in the user's own folder (mode 0600), that takes one request
// ("open popover") from processes of the same user only.
class InstanceRequests {
 public:
  // Listens at `socketPath`, replacing a socket that an earlier holder of the lock left there;
  // `openPopover` runs for each request. Check listening() after.
  InstanceRequests(std::string socketPath, std::function<void()> openPopover);
  ~InstanceRequests();
  InstanceRequests(const InstanceRequests&) = delete;
  InstanceRequests& operator=(const InstanceRequests&) = delete;

  bool listening() const { return descriptor_ >= 0; }
  const std::string& fault() const { return fault_; }
  // To watch for readability; then call answer().
  int descriptor() const { return descriptor_; }
  // Takes one waiting connection and answers its request.
  void answer();

 private:
  std::string path_;
  std::function<void()> openPopover_;
  int descriptor_ = -1;
  std::string fault_;
};

// Asks the app that listens at `socketPath` to open its popover; nothing when it did, else why
// not.
std::optional<std::string> askToOpenPopover(const std::string& socketPath);
