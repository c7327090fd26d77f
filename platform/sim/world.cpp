/*
 * Builds the simulated Mac from a description and runs the app's entry function inside it, keeping
 * the Mac's state from one launch to the next. Parts owns that state, and the accessors hand out
 * references into it. Launching, crashing and outside actions go through act to the main thread,
 * where runApp creates the process, calls the app and cleans up after it returns. Platform code
 * finds the world through one global pointer, which is set while a world exists. Planned crashes
 * are thrown as ProcessKilled from inside the call that reaches the chosen count.
 */
#include "platform/sim/world.h"

#include <cstdlib>
#include <ostream>

#include "platform/bundle.h"
#include "platform/foundation/defaults_store.h"
#include "platform/foundation/file_manager.h"
#include "platform/foundation/software_update_record.h"
#include "platform/model/seam_host.h"
#include "platform/scripting/scripting_host.h"
#include "platform/sim/app_windows.h"
#include "platform/sim/application_list.h"
#include "platform/sim/audio_hardware.h"
#include "platform/sim/background_work.h"
#include "platform/sim/bundle.h"
#include "platform/sim/cf_preferences_store.h"
#include "platform/sim/control_center.h"
#include "platform/sim/displays.h"
#include "platform/sim/distributed_notifications.h"
#include "platform/sim/event_manager.h"
#include "platform/sim/login_items_list.h"
#include "platform/sim/main_thread.h"
#include "platform/sim/power_management.h"
#include "platform/sim/process.h"
#include "platform/sim/system_events_host.h"
#include "platform/sim/system_notification_center.h"
#include "platform/sim/system_version.h"
#include "platform/sim/virtual_clock.h"
#include "platform/sim/world_options.h"

using namespace mac;

namespace sim {
namespace {

// Set by the constructor and cleared by the destructor. Without a world the free recording
// functions do nothing, while World::current() aborts.
World* currentWorld = nullptr;

// The member KEY of the description, or an empty list: read in place, not copied.
const nlohmann::json& listIn(const nlohmann::json& description, const char* key) {
  // Static, so that the reference returned for a missing key outlives the call.
  static const nlohmann::json kEmpty = nlohmann::json::array();
  auto found = description.find(key);
  return found == description.end() ? kEmpty : *found;
}

// The default world with the given keys over it, as a JSON merge patch does it; the given
// lists are moved in, not copied (a world may have thousands of apps). Without the default
// world's "apps" when the apps are given apart.
nlohmann::json mergedWithDefaults(nlohmann::json given, bool appsApart) {
  // Objects merge key by key, null removes a key, and other values replace the default whole. A
  // default {"k": {"x": 1, "y": 2}} with {"k": {"y": 3}} over it gives x 1 and y 3, but a given
  // list does not join the default list. Input that is not an object leaves the defaults as they
  // are.
  nlohmann::json merged = defaultWorld();
  if (appsApart) merged.erase("apps");
  if (!given.is_object()) return merged;
  for (auto& [key, value] : given.items()) {
    if (value.is_null()) {
      merged.erase(key);
    } else if (value.is_object()) {
      // A key the defaults lack is created here as null, which merge_patch turns into an object
      // before it applies the value.
      merged[key].merge_patch(value);
    } else {
      merged[key] = std::move(value);
    }
  }
  return merged;
}

// The program the bundle's Info.plist names, as the app's first argument.
std::string executablePath(const std::string& bundlePath) {
  auto executable = NSBundle(bundlePath).objectForInfoDictionaryKey("CFBundleExecutable");
  const std::string* name = executable ? executable->asString() : nullptr;
  return bundlePath + "/Contents/MacOS/" + (name ? *name : std::string());
}

}  // namespace

struct World::Parts {
  // Members are built in the order they are declared below, not in the order of this list. The
  // description comes first because later parts read it, and the clock, system version and
  // notification parts precede those that are given references to them. Displays receives the
  // world before its parts_ pointer is set, so its constructor must not call back into the world's
  // accessors.
  explicit Parts(WorldOptions& options, World& world)
      : description(mergedWithDefaults(std::move(options.world), options.apps.has_value())),
        bundlePath(options.bundlePath),
        appEntry(options.appEntry),
        echo(options.echo),
        defaults(options.defaultsPath),
        apps(options.apps ? ApplicationList(std::move(*options.apps))
                          : ApplicationList(listIn(description, "apps"))),
        audio(description.value("audio", nlohmann::json::object())),
        systemVersion(description),
        systemNotificationCenter(systemVersion, cfPreferences, distributedNotifications, clock),
        controlCenter(systemVersion, systemNotificationCenter),
        systemEvents(description, appProcessName(bundlePath), controlCenter,
                     systemNotificationCenter, audio),
        eventManager(description),
        loginItems(description.value("loginItems", nlohmann::json::array())),
        displays(world, clock, description, bundlePath) {}

  nlohmann::json description;
  std::string bundlePath;
  AppEntry appEntry;
  std::ostream* echo;
  std::vector<std::string> output;
  std::vector<std::string> activity;
  int activitiesUntilCrash = 0;  // 0: no crash is due
  ChangeJournal journal;
  // The clock's count of tasks run, as takeChanges last saw it.
  std::uint64_t tasksSeen = 0;
  std::vector<std::string> mainThreadFaults;
  std::vector<std::string> savedWindows;
  VirtualClock clock;
  ::model::DefaultsStore defaults;
  ApplicationList apps;
  AudioHardware audio;
  SystemVersion systemVersion;
  CFPreferencesStore cfPreferences;
  DistributedNotifications distributedNotifications;
  SystemNotificationCenter systemNotificationCenter;
  ControlCenter controlCenter;
  SystemEventsHost systemEvents;
  EventManager eventManager;
  LoginItemsList loginItems;
  ::model::SoftwareUpdateRecord softwareUpdate;
  Displays displays;
  PowerManagement power;
  // Null whenever the app is not running; appRunning() tests just this.
  std::unique_ptr<Process> process;
  std::unique_ptr<MainThread> mainThread;  // last: it stops before the rest goes
};

World::World(WorldOptions options) : parts_(std::make_unique<Parts>(options, *this)) {
  // Set once Parts is complete, so a part's constructor cannot reach this half-built world through
  // the free functions.
  currentWorld = this;
  // One for every world of the process, never destroyed: what goes at exit may still call it.
  static ::model::SeamHost* const contract = new ::model::SeamHost;
  ::model::installHostContract(*contract);
  scripting::setScriptingHost(&parts_->systemEvents);
  // Made here and not in Parts, because its callback goes through parts_, which is set only after
  // the Parts constructor returns.
  parts_->mainThread = std::make_unique<MainThread>([this] { parts_->clock.runDueTasks(); });
}

World::~World() {
  ::model::setDictionaryWriteObserver(nullptr);
  // The app must end while the main thread, the scripting host and the current world are still
  // there, since its last calls may use them. The write observer is removed before this, so a
  // crash still planned for a dictionary write cannot fire during the shutdown.
  if (appRunning()) act([this] { parts_->process->requestTermination(); });
  parts_->mainThread.reset();
  scripting::setScriptingHost(nullptr);
  currentWorld = nullptr;
}

void World::checkMainThread(const char* call) {
  // The world's own thread (a test or the console) stands for the system, not for the app.
  if (!currentWorld || !onBackgroundThread()) return;
  std::string fault =
      std::string("Main Thread Checker: UI API called on a background thread: ") + call;
  currentWorld->writeAppLine(fault);
  currentWorld->parts_->mainThreadFaults.push_back(std::move(fault));
}

const std::vector<std::string>& World::mainThreadFaults() const {
  return parts_->mainThreadFaults;
}

std::vector<std::string> World::takeMainThreadFaults() {
  // Hands the list over and leaves an empty one, so each fault is taken once. takeOutput and
  // takeActivity work the same way.
  return std::exchange(parts_->mainThreadFaults, {});
}

const std::vector<std::string>& World::savedWindows() const {
  return parts_->savedWindows;
}

void recordActivity(std::string entry) {
  // May throw ProcessKilled when a crash is due at this entry, so callers must expect not to get
  // control back.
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

bool World::appRunning() const {
  return parts_->process != nullptr;
}

Process& World::process() {
  if (!parts_->process) std::abort();
  return *parts_->process;
}

void World::crashApp() {
  if (!appRunning()) return;
  act([this] { parts_->process->requestTermination(); });
}

void World::crashAppAtDictionaryWrite(int count, bool afterWrite) {
  // Shared, so that copies of the observer count down together. With a count of 2 and afterWrite
  // false, the first call before a write lowers it to 1 and returns, and the second lowers it to 0
  // and throws before that file is written. Calls made after a write are not counted then.
  auto remaining = std::make_shared<int>(count);
  ::model::setDictionaryWriteObserver([remaining, afterWrite](const std::string&, bool written) {
    if (written != afterWrite || --*remaining > 0) return;
    ::model::setDictionaryWriteObserver(nullptr);
    // The observer is removed before the throw, so that writes in a later launch are not hit.
    throw ProcessKilled{};
  });
}

void World::crashAppAtActivity(int count) {
  parts_->activitiesUntilCrash = count;
}

void World::launchApp() {
  if (appRunning()) return;
  act([this] { runApp(); });
}

void World::runApp() {
  // The process must exist before the app's code runs, because World::process() aborts without
  // one.
  parts_->process = std::make_unique<Process>();
  parts_->apps.appProcessStarted(parts_->bundlePath);
  std::string program = executablePath(parts_->bundlePath);
  // The arguments end with a null pointer, as a main function expects. They point into the program
  // string, which lives until this function ends.
  char* argv[] = {program.data(), nullptr};
  if (parts_->appEntry) parts_->appEntry(1, argv);
  // The app's main function has returned, its globals gone with its event loop: the system
  // saves the windows it restores at the next launch, and what it kept for the process goes.
  parts_->savedWindows = restorableWindowTitles(*this);
  // The window titles are read before this, because the process's state holds the object that
  // closes the app's windows when it is destroyed.
  parts_->process->end();
  parts_->power.releaseAll(now());
  // Tasks still waiting are dropped, so that none of them runs after the app is gone when time
  // next passes.
  parts_->clock.cancelAll();
  parts_->process.reset();
  parts_->apps.appProcessEnded();
}

void World::act(const std::function<void()>& action) {
  // Noted before the action runs, so the journal knows of it even if the action changes nothing
  // that is noted by name.
  parts_->journal.noteSomethingRan();
  parts_->mainThread->run(action);
}

// Waiting changes nothing by itself: only what falls due meanwhile does.
void World::wait(double seconds) {
  parts_->mainThread->run([this, seconds] { parts_->clock.advance(seconds); });
}

void World::noteChange(std::string_view part) {
  parts_->journal.note(part, now());
}

void World::recordEvent(std::string_view part, std::string event,
                        std::optional<std::string> subject) {
  parts_->journal.record(part, std::move(event), std::move(subject), now());
}

ChangeJournal::Changes World::takeChanges() {
  // Tasks that fell due during wait() are noticed here by their count. If 4 were seen and 6 have
  // now run, the journal is told that something ran, and the next call compares with 6.
  if (parts_->clock.tasksRun() != parts_->tasksSeen) {
    parts_->tasksSeen = parts_->clock.tasksRun();
    parts_->journal.noteSomethingRan();
  }
  return parts_->journal.take();
}

double World::now() const {
  return parts_->clock.now();
}

void World::writeAppLine(std::string_view line) {
  parts_->output.emplace_back(line);
  // std::endl also flushes, so each echoed line appears at once.
  if (parts_->echo) *parts_->echo << line << std::endl;
}

std::vector<std::string> World::takeOutput() {
  return std::exchange(parts_->output, {});
}

void World::recordActivity(std::string entry) {
  parts_->activity.push_back(std::move(entry));
  // The entry is stored first, so takeActivity() still shows the one the crash came at. With a
  // count of 2 the first entry leaves 1 and the second reaches 0 and throws; at 0 the countdown is
  // off again.
  if (parts_->activitiesUntilCrash > 0 && --parts_->activitiesUntilCrash == 0) {
    throw ProcessKilled{};
  }
}

std::vector<std::string> World::takeActivity() {
  return std::exchange(parts_->activity, {});
}

VirtualClock& World::clock() {
  // This reference and those from the accessors below stay valid as long as the world does, across
  // launches of the app.
  return parts_->clock;
}
MainThread& World::mainThread() {
  return *parts_->mainThread;
}
const std::string& World::bundlePath() const {
  return parts_->bundlePath;
}
::model::DefaultsStore& World::defaults() {
  return parts_->defaults;
}
ApplicationList& World::apps() {
  return parts_->apps;
}
AudioHardware& World::audio() {
  return parts_->audio;
}
PowerManagement& World::power() {
  return parts_->power;
}
SystemVersion& World::systemVersion() {
  return parts_->systemVersion;
}
CFPreferencesStore& World::cfPreferences() {
  return parts_->cfPreferences;
}
DistributedNotifications& World::distributedNotifications() {
  return parts_->distributedNotifications;
}
SystemNotificationCenter& World::systemNotificationCenter() {
  return parts_->systemNotificationCenter;
}
ControlCenter& World::controlCenter() {
  return parts_->controlCenter;
}
SystemEventsHost& World::systemEvents() {
  return parts_->systemEvents;
}
EventManager& World::eventManager() {
  return parts_->eventManager;
}
LoginItemsList& World::loginItems() {
  return parts_->loginItems;
}
::model::SoftwareUpdateRecord& World::softwareUpdate() {
  return parts_->softwareUpdate;
}
Displays& World::displays() {
  return parts_->displays;
}

const nlohmann::json& description(const World& world) {
  // The cast is needed only because partsOf takes a non-const world; the description is returned
  // as const.
  return World::partsOf(const_cast<World&>(world)).description;
}

}  // namespace sim

// The simulated Mac reports what the app does off its main thread.
void model::SeamHost::checkMainThread(const char* call) {
  // The static function is called because this host object outlives each world and so keeps no
  // pointer to one.
  sim::World::checkMainThread(call);
}
