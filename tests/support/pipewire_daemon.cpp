/*
 * Runs a private PipeWire daemon out of a fresh temporary folder and drives it by running pw-cli
 * against that folder. The constructor writes the configuration, points this process's environment
 * at the folder, starts the daemon and waits until its socket appears, so nodes can be asked for
 * as soon as it returns. Making or removing a node is then one or two pw-cli runs that share
 * nothing but the folder, and ids travel as the decimal text pw-cli prints.
 */
#include "tests/support/pipewire_daemon.h"

#include <chrono>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <thread>

namespace {

// core.name is also the name of the socket file in the runtime folder, which the constructor waits
// for; change both together.
constexpr const char* kConfiguration = R"(context.properties = {
  core.daemon = true
  core.name = pipewire-0
  support.dbus = false
}
context.spa-libs = {
  audio.convert.* = audioconvert/libspa-audioconvert
  support.*       = support/libspa-support
}
context.modules = [
  { name = libpipewire-module-protocol-native }
  { name = libpipewire-module-client-node }
  { name = libpipewire-module-adapter }
  { name = libpipewire-module-access }
]
)";

}  // namespace

PipeWireDaemon::PipeWireDaemon() {
  char pattern[] = "/tmp/stagecurtain-pipewire-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a folder for PipeWire");
  folder_ = pattern;
  std::ofstream(folder_ / "pipewire.conf") << kConfiguration;
  // PIPEWIRE_REMOTE is overridden as well, since an inherited value could name another daemon's
  // socket.
  const Environment environment = {{"PIPEWIRE_RUNTIME_DIR", folder_.string()},
                                   {"PIPEWIRE_REMOTE", ""}};
  environment_ = std::make_unique<ScopedEnvironment>(environment);
  daemon_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"pipewire", "-c", (folder_ / "pipewire.conf").string()}, environment,
      folder_ / "pipewire.log");
  // The running() check makes a daemon that exits early fail within about one 20 ms poll instead
  // of after ten seconds. A throw here skips the destructor's body, so the folder stays and the
  // log named in the message can be read.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(folder_ / "pipewire-0")) {
    if (!daemon_->running() || std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("PipeWire did not start; see " +
                               (folder_ / "pipewire.log").string());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

PipeWireDaemon::~PipeWireDaemon() {
  // The daemon ends before its folder is removed, so it cannot write there meanwhile. The error
  // code keeps a failed removal from throwing out of the destructor.
  daemon_->stop();
  environment_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string PipeWireDaemon::runCli(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"pw-cli"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const ToolOutcome outcome = runTool(command, {{"PIPEWIRE_RUNTIME_DIR", folder_.string()}});
  if (outcome.status != 0) throw std::runtime_error("pw-cli failed: " + outcome.errors);
  return outcome.output;
}

// A null sink of the support library stands in for the node: what the registry announces of
// it (its media class, no device) is what the app looks at.
std::string PipeWireDaemon::createNode(const std::string& properties) {
  // Without object.linger the node would vanish when pw-cli, the client that made it, disconnects.
  // The properties are pasted in as they are, so a name must be a single word.
  runCli({"create-node", "adapter",
          "{ factory.name=support.null-audio-sink object.linger=true " + properties + " }"});
  const std::string nodes = runCli({"ls", "Node"});
  // The newest node is the last listed.
  std::string last;
  // A listed line such as "id 31, type PipeWire:Interface:Node/3" yields "31"; each match
  // overwrites the one before, which leaves the last.
  const std::regex listed("id (\\d+), type");
  for (auto it = std::sregex_iterator(nodes.begin(), nodes.end(), listed);
       it != std::sregex_iterator(); ++it) {
    last = (*it)[1];
  }
  if (last.empty()) throw std::runtime_error("no node was made: " + nodes);
  return last;
}

std::string PipeWireDaemon::addScreenCastNode(const std::string& name) {
  return createNode("media.class=Video/Source node.name=" + name);
}

std::string PipeWireDaemon::addCameraNode(const std::string& name) {
  return createNode("media.class=Video/Source media.role=Camera node.name=" + name);
}

void PipeWireDaemon::removeNode(const std::string& id) {
  runCli({"destroy", id});
}
