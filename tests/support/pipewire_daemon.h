#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/child_process.h"

// A PipeWire daemon of the test's own, in a runtime folder of its own, with only what a client
// needs to make nodes (the native protocol, client nodes, the adapter, open access). While it
// lasts, this process's environment points at it ($PIPEWIRE_RUNTIME_DIR).
class PipeWireDaemon {
 public:
  PipeWireDaemon();
  ~PipeWireDaemon();
  PipeWireDaemon(const PipeWireDaemon&) = delete;
  PipeWireDaemon& operator=(const PipeWireDaemon&) = delete;

  // Makes a node as a screen cast shows in the registry (a video source no device backs, as the
  // desktop portal's stream is) and gives its id; it lasts until removed.
  std::string addScreenCastNode(const std::string& name);
  // Makes a camera: a video source of a device.
  std::string addCameraNode(const std::string& name);
  void removeNode(const std::string& id);

 private:
  std::string createNode(const std::string& properties);
  std::string runCli(const std::vector<std::string>& arguments);

  std::filesystem::path folder_;
  std::unique_ptr<ScopedEnvironment> environment_;
  std::unique_ptr<ChildProcess> daemon_;
};
