#include "platform/sim/world.h"

#include <cstdlib>
#include <ostream>

#include "platform/application.h"
#include "platform/sim/json_value.h"
#include "platform/sim/open_panels.h"
#include "platform/sim/preferences_actions.h"
#include "platform/sim/shell_actions.h"

using namespace mac;

namespace sim {
namespace {

World* currentWorld = nullptr;

nlohmann::json mergedWithDefaults(const nlohmann::json& given) {
  nlohmann::json merged = defaultWorld();
  if (given.is_object()) merged.merge_patch(given);
  return merged;
}

}  // namespace

std::string defaultDefaultsPath() {
  std::string folder;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    folder = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::string(home) + "/.config";
  } else {
    folder = ".";
  }
  return folder + "/stagecurtain/com.stagecurtain.Stagecurtain.plist";
}

World::World(WorldOptions options)
    : description_(mergedWithDefaults(options.world)),
      bundlePath_(std::move(options.bundlePath)),
      appEntry_(std::move(options.appEntry)),
      echo_(options.echo),
      defaults_(options.defaultsPath.empty() ? defaultDefaultsPath() : options.defaultsPath),
      apps_(description_.value("apps", nlohmann::json::array())),
      audio_(description_.value("audio", nlohmann::json::object())),
      systemVersion_(description_),
      systemNotificationCenter_(systemVersion_, cfPreferences_, distributedNotifications_),
      controlCenter_(systemVersion_, systemNotificationCenter_),
      systemEvents_(description_, controlCenter_, systemNotificationCenter_, audio_),
      eventManager_(description_),
      loginItems_(description_.value("loginItems", nlohmann::json::array())),
      displays_(*this) {
  currentWorld = this;
  setScriptingHost(&systemEvents_);
  mainThread_ = std::make_unique<MainThread>([this] { runLoop_.runDueTasks(); });
}

World::~World() {
  if (appRunning()) act([this] { process_->requestTermination(); });
  mainThread_.reset();
  setScriptingHost(nullptr);
  currentWorld = nullptr;
}

void recordActivity(std::string entry) {
  if (currentWorld) currentWorld->recordActivity(std::move(entry));
}

World& World::current() {
  if (!currentWorld) std::abort();  // the platform is used without a simulated Mac
  return *currentWorld;
}

Process& World::process() {
  if (!process_) std::abort();
  return *process_;
}

void World::launchApp() {
  if (appRunning()) return;
  act([this] { runApp(); });
}

void World::runApp() {
  process_ = std::make_unique<Process>();
  apps_.appProcessStarted(bundlePath_);
  std::string program = bundlePath_ + "/Contents/MacOS/stagecurtain";
  char* argv[] = {program.data(), nullptr};
  if (appEntry_) appEntry_(1, argv);
  // The process has ended: the app's globals go first, then what the system kept for it.
  process_->end();
  runLoop_.cancelAll();
  process_.reset();
  apps_.appProcessEnded();
}

void World::act(const std::function<void()>& action) {
  mainThread_->run(action);
}

void World::wait(double seconds) {
  act([this, seconds] { runLoop_.advance(seconds); });
}

void World::writeAppLine(std::string_view line) {
  output_.emplace_back(line);
  if (echo_) *echo_ << line << std::endl;
}

std::vector<std::string> World::takeOutput() {
  return std::exchange(output_, {});
}

nlohmann::json World::state() {
  nlohmann::json state;
  state["time"] = now();
  state["os"] = systemVersion_.text();
  state["app"] = {{"running", appRunning()}, {"active", appIsActive(*this)}};
  state["statusItem"] = statusItemState(*this);
  state["popover"] = popoverState(*this);
  state["menu"] = menuState(*this);
  state["loginItems"] = loginItems_.state();
  state["updater"] = softwareUpdate_.state();
  nlohmann::json defaults = nlohmann::json::object();
  for (const auto& [key, value] : defaults_.all()) defaults[key] = jsonFromValue(value);
  state["defaults"] = defaults;
  state["apps"] = apps_.state();
  state["audio"] = audio_.state();
  state["dnd"] = systemNotificationCenter_.doNotDisturb();
  state["notifications"] = systemNotificationCenter_.bannersState();
  const auto& openMenu = controlCenter_.openMenu();
  state["controlCenter"] = {{"openMenu", openMenu ? nlohmann::json(*openMenu) : nlohmann::json()}};
  state["hotkeys"] = hotKeysState(*this);
  state["screens"] = displays_.screensState();
  // Numbered from 1, as Mission Control names them (Desktop 1, Desktop 2, …).
  state["spaces"] = {{"active", displays_.windowServer().activeSpace() + 1},
                     {"count", displays_.windowServer().spaceCount()}};
  state["coverWindows"] = displays_.coverWindowsState();
  state["preferences"] = preferencesState(*this);
  state["openPanel"] = openPanelState(*this);
  return state;
}

}  // namespace sim
