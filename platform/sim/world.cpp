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

void noteChange(std::string_view part) {
  if (currentWorld) currentWorld->noteChange(part);
}

void recordEvent(std::string_view part, std::string event, std::optional<std::string> subject) {
  if (currentWorld) currentWorld->recordEvent(part, std::move(event), std::move(subject));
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
  journal_.noteSomethingRan();
  mainThread_->run(action);
}

// Waiting changes nothing by itself: only what falls due meanwhile does.
void World::wait(double seconds) {
  mainThread_->run([this, seconds] { runLoop_.advance(seconds); });
}

void World::writeAppLine(std::string_view line) {
  output_.emplace_back(line);
  if (echo_) *echo_ << line << std::endl;
}

std::vector<std::string> World::takeOutput() {
  return std::exchange(output_, {});
}

namespace {

using StatePartBuilder = nlohmann::json (*)(World&);
struct StatePart {
  std::string_view key;
  StatePartBuilder build;
};

const StatePart kStateParts[] = {
    {"time", [](World& world) -> nlohmann::json { return world.now(); }},
    {"os", [](World& world) -> nlohmann::json { return world.systemVersion().text(); }},
    {"app",
     [](World& world) -> nlohmann::json {
       return {{"running", world.appRunning()}, {"active", appIsActive(world)}};
     }},
    {"statusItem", [](World& world) { return statusItemState(world); }},
    {"popover", [](World& world) { return popoverState(world); }},
    {"menu", [](World& world) { return menuState(world); }},
    {"loginItems", [](World& world) { return world.loginItems().state(); }},
    {"updater", [](World& world) { return world.softwareUpdate().state(); }},
    {"defaults",
     [](World& world) {
       nlohmann::json defaults = nlohmann::json::object();
       for (const auto& [key, value] : world.defaults().all()) defaults[key] = jsonFromValue(value);
       return defaults;
     }},
    {"apps", [](World& world) { return world.apps().state(); }},
    {"audio", [](World& world) { return world.audio().state(); }},
    {"dnd",
     [](World& world) -> nlohmann::json {
       return world.systemNotificationCenter().doNotDisturb();
     }},
    {"notifications", [](World& world) { return world.systemNotificationCenter().bannersState(); }},
    {"controlCenter",
     [](World& world) -> nlohmann::json {
       const auto& openMenu = world.controlCenter().openMenu();
       return {{"openMenu", openMenu ? nlohmann::json(*openMenu) : nlohmann::json()}};
     }},
    {"hotkeys", [](World& world) { return hotKeysState(world); }},
    {"screens", [](World& world) { return world.displays().screensState(); }},
    // Numbered from 1, as Mission Control names them (Desktop 1, Desktop 2, …).
    {"spaces",
     [](World& world) -> nlohmann::json {
       return {{"active", world.displays().windowServer().activeSpace() + 1},
               {"count", world.displays().windowServer().spaceCount()}};
     }},
    {"coverWindows", [](World& world) { return world.displays().coverWindowsState(); }},
    {"preferences", [](World& world) { return preferencesState(world); }},
    {"openPanel", [](World& world) { return openPanelState(world); }},
};

}  // namespace

nlohmann::json World::state() {
  nlohmann::json state = nlohmann::json::object();
  for (const StatePart& part : kStateParts) state[std::string(part.key)] = part.build(*this);
  return state;
}

nlohmann::json World::statePart(std::string_view key) {
  for (const StatePart& part : kStateParts) {
    if (part.key == key) return part.build(*this);
  }
  return nullptr;
}

ChangeJournal::Changes World::takeChanges() {
  if (runLoop_.tasksRun() != tasksSeen_) {
    tasksSeen_ = runLoop_.tasksRun();
    journal_.noteSomethingRan();
  }
  return journal_.take();
}

}  // namespace sim
