#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/application_list.h"
#include "platform/sim/audio_hardware.h"
#include "platform/sim/cf_preferences_store.h"
#include "platform/sim/change_journal.h"
#include "platform/sim/control_center.h"
#include "platform/sim/defaults_store.h"
#include "platform/sim/displays.h"
#include "platform/sim/distributed_notifications.h"
#include "platform/sim/event_manager.h"
#include "platform/sim/login_items_list.h"
#include "platform/sim/main_thread.h"
#include "platform/sim/process.h"
#include "platform/sim/run_loop.h"
#include "platform/sim/software_update_record.h"
#include "platform/sim/system_events_host.h"
#include "platform/sim/system_notification_center.h"
#include "platform/sim/system_version.h"

namespace sim {

// The app's process entry (its main function).
using AppEntry = std::function<int(int argc, char** argv)>;

struct WorldOptions {
  // The description of the simulated Mac (see defaultWorld()); missing keys take the defaults.
  nlohmann::json world = nlohmann::json::object();
  // Where the app's bundle is (Stagecurtain.app).
  std::string bundlePath;
  // The property-list file of the app's user defaults; empty: the user's configuration folder.
  std::string defaultsPath;
  AppEntry appEntry;
  // Where the app's standard-output lines go besides being recorded; nullptr: nowhere.
  std::ostream* echo = nullptr;
};

// The simulated Mac. It outlives the app's process: quitting the app ends the process and its
// globals, while screens, login items, audio and the defaults file stay as the app left them.
// Tests and the console act on it from their own thread; the app runs on its main thread.
class World {
 public:
  explicit World(WorldOptions options);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The one world that exists; the platform's implementation reaches it through here.
  static World& current();

  // Starts the app's process, as the system does at login; returns when it is idle.
  void launchApp();
  bool appRunning() const { return process_ != nullptr; }
  // The running app's process; only valid while appRunning().
  Process& process();

  // Runs `action` on the app's main thread (a click, a key press, a system event) and returns
  // once the main thread is idle again, or waiting for the user inside a modal session.
  void act(const std::function<void()>& action);
  // Lets simulated time pass, running whatever falls due.
  void wait(double seconds);
  double now() const { return runLoop_.now(); }
  RunLoop& runLoop() { return runLoop_; }
  MainThread& mainThread() { return *mainThread_; }

  // The app's standard output: every line is recorded (and echoed when asked).
  void writeAppLine(std::string_view line);
  // The lines written since the last call.
  std::vector<std::string> takeOutput();

  // What the system did at the app's request, in order ("hide Safari", "Do Not Disturb on", ...):
  // lets tests see the order of effects that leave no other trace of it.
  void recordActivity(std::string entry) { activity_.push_back(std::move(entry)); }
  std::vector<std::string> takeActivity() { return std::exchange(activity_, {}); }

  // The parts of state() that changed, in order, and whether anything ran since the last call.
  // The world's lists (screens, audio, notifications, login items, windows), the spaces and Do
  // Not Disturb note their changes, the applications record their events; everything else may
  // have changed whenever something ran.
  void noteChange(std::string_view part) { journal_.note(part, now()); }
  void recordEvent(std::string_view part, std::string event, std::optional<std::string> subject) {
    journal_.record(part, std::move(event), std::move(subject), now());
  }
  ChangeJournal::Changes takeChanges();

  const nlohmann::json& description() const { return description_; }
  const std::string& bundlePath() const { return bundlePath_; }
  DefaultsStore& defaults() { return defaults_; }
  ApplicationList& apps() { return apps_; }
  AudioHardware& audio() { return audio_; }
  SystemVersion& systemVersion() { return systemVersion_; }
  CFPreferencesStore& cfPreferences() { return cfPreferences_; }
  DistributedNotifications& distributedNotifications() { return distributedNotifications_; }
  SystemNotificationCenter& systemNotificationCenter() { return systemNotificationCenter_; }
  ControlCenter& controlCenter() { return controlCenter_; }
  // The scripts' System Events, with the microphone's input volume.
  SystemEventsHost& systemEvents() { return systemEvents_; }
  EventManager& eventManager() { return eventManager_; }
  LoginItemsList& loginItems() { return loginItems_; }
  SoftwareUpdateRecord& softwareUpdate() { return softwareUpdate_; }
  // The screens, spaces, windows and desktop pictures.
  Displays& displays() { return displays_; }

  // The whole simulated Mac as one JSON object (the console's `state`).
  nlohmann::json state();
  // One part of it, by its key; null for a key it does not have.
  nlohmann::json statePart(std::string_view part);

 private:
  void runApp();

  nlohmann::json description_;
  std::string bundlePath_;
  AppEntry appEntry_;
  std::ostream* echo_;
  std::vector<std::string> output_;
  std::vector<std::string> activity_;
  ChangeJournal journal_;
  std::uint64_t tasksSeen_ = 0;
  RunLoop runLoop_;
  DefaultsStore defaults_;
  ApplicationList apps_;
  AudioHardware audio_;
  SystemVersion systemVersion_;
  CFPreferencesStore cfPreferences_;
  DistributedNotifications distributedNotifications_;
  SystemNotificationCenter systemNotificationCenter_;
  ControlCenter controlCenter_;
  SystemEventsHost systemEvents_;
  EventManager eventManager_;
  LoginItemsList loginItems_;
  SoftwareUpdateRecord softwareUpdate_;
  Displays displays_;
  std::unique_ptr<Process> process_;
  std::unique_ptr<MainThread> mainThread_;  // last: it stops before the rest goes
};

// Records an entry of the current world's activity; nothing when no world exists.
void recordActivity(std::string entry);

// The default world: a MacBook on macOS 14 (see the console's documentation).
nlohmann::json defaultWorld();
// The defaults file in the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
std::string defaultDefaultsPath();

}  // namespace sim
