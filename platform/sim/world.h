#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/change_journal.h"

namespace model {
class DefaultsStore;
struct SoftwareUpdateRecord;
}  // namespace model

namespace sim {

class ApplicationList;
class AudioHardware;
class CFPreferencesStore;
class ControlCenter;
class Displays;
class DistributedNotifications;
class EventManager;
class LoginItemsList;
class MainThread;
class PowerManagement;
class Process;
class VirtualClock;
class SystemEventsHost;
class SystemNotificationCenter;
class SystemVersion;
struct WorldOptions;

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
  bool appRunning() const;
  // The app's process ends at once, as with kill -9: nothing of the app runs, its
  // will-terminate included; the world stays as the app left it.
  void crashApp();
  // The app's process ends the same way at the `count`th dictionary file the app writes from
  // now on (1 is the next one): just before the write, or just after it when `afterWrite`.
  void crashAppAtDictionaryWrite(int count, bool afterWrite);
  // The same at the `count`th thing the system does at the app's request from now on (see
  // recordActivity), just as it does it.
  void crashAppAtActivity(int count);
  // The running app's process; only valid while appRunning().
  Process& process();

  // Runs `action` on the app's main thread (a click, a key press, a system event) and returns
  // once the main thread is idle again, or waiting for the user inside a modal session.
  void act(const std::function<void()>& action);
  // Lets simulated time pass, running whatever falls due.
  void wait(double seconds);
  double now() const;
  VirtualClock& clock();
  MainThread& mainThread();

  // The app's standard output: every line is recorded (and echoed when asked).
  void writeAppLine(std::string_view line);
  // The lines written since the last call.
  std::vector<std::string> takeOutput();

  // Notes a window, view, layer or alert call the app makes off its main thread (the host
  // contract's checker).
  static void checkMainThread(const char* call);
  // The window, view, layer and alert calls the app made from the global queue's background
  // threads, as AppKit's main thread checker reports them; each is also a line of the app's
  // output.
  const std::vector<std::string>& mainThreadFaults() const;
  std::vector<std::string> takeMainThreadFaults();
  // The titles of the windows the system saved when the app last quit, to restore them.
  const std::vector<std::string>& savedWindows() const;

  // What the system did at the app's request, in order ("hide Safari", "Do Not Disturb on", ...):
  // lets tests see the order of effects that leave no other trace of it.
  void recordActivity(std::string entry);
  std::vector<std::string> takeActivity();

  // The parts of the state (worldState()'s keys) that changed, in order, and whether anything
  // ran since the last call. The world's lists (screens, audio, notifications, login items,
  // windows), the spaces and Do Not Disturb note their changes, the applications record their
  // events; everything else may have changed whenever something ran.
  void noteChange(std::string_view part);
  void recordEvent(std::string_view part, std::string event, std::optional<std::string> subject);
  ChangeJournal::Changes takeChanges();

  const std::string& bundlePath() const;
  model::DefaultsStore& defaults();
  ApplicationList& apps();
  AudioHardware& audio();
  SystemVersion& systemVersion();
  CFPreferencesStore& cfPreferences();
  DistributedNotifications& distributedNotifications();
  SystemNotificationCenter& systemNotificationCenter();
  ControlCenter& controlCenter();
  // The scripts' System Events, with the microphone's input volume.
  SystemEventsHost& systemEvents();
  EventManager& eventManager();
  LoginItemsList& loginItems();
  ::model::SoftwareUpdateRecord& softwareUpdate();
  // The screens, spaces, windows and desktop pictures.
  Displays& displays();
  // Idle display sleep and the power assertions that hold it off.
  PowerManagement& power();

  // Everything the world is made of, behind one pointer: a change to one part rebuilds only
  // what uses that part.
  struct Parts;
  static Parts& partsOf(World& world) { return *world.parts_; }

 private:
  void runApp();

  std::unique_ptr<Parts> parts_;
};

// Records an entry of the current world's activity; nothing when no world exists.
void recordActivity(std::string entry);

}  // namespace sim
