#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

// The services of a desktop session for one test, in a folder of its own: a private session
// bus (dbus-daemon), a sound server (pulseaudio) with a null sink and a null source, and
// GSettings on the dconf backend, with the desktop's schemas or without them. Everything is
// started and waited for (with a time limit) in the constructor and stopped in the destructor,
// also when a test fails. While the session lasts, this process's environment points at it.
//
// GLib settles on the first session's settings store for the rest of the process, so a process
// runs GSettings against one session only: ctest runs every test in a process of its own.
class SessionServices {
 public:
  struct Options {
    bool desktopSchemas = true;  // false: a system whose GSettings has none of the desktop's
    // Settings that the system's administrator set and locked: dconf paths
    // ("/org/gnome/desktop/background/picture-uri") to values ("'file:///company.png'").
    std::map<std::string, std::string> lockedSettings;
    // What the session calls its desktop ($XDG_CURRENT_DESKTOP); GNOME's settings by default.
    std::string currentDesktop = "GNOME";
  };

  static Options withoutDesktopSchemas() {
    Options options;
    options.desktopSchemas = false;
    return options;
  }
  static Options withLockedSettings(std::map<std::string, std::string> settings) {
    Options options;
    options.lockedSettings = std::move(settings);
    return options;
  }

  static constexpr const char* kSink = "speakers";  // described as "Speakers"
  static constexpr const char* kSource = "microphone";

  SessionServices();
  explicit SessionServices(Options options);
  ~SessionServices();
  SessionServices(const SessionServices&) = delete;
  SessionServices& operator=(const SessionServices&) = delete;

  // Whether no other session ran in this process before, so GSettings is this session's.
  bool ownsSettings() const { return ownsSettings_; }

  const std::filesystem::path& folder() const { return folder_->path; }
  // $XDG_CONFIG_HOME of the session.
  std::filesystem::path configHome() const { return folder() / "config"; }
  const std::string& busAddress() const { return busAddress_; }
  // The variables that point the session's programs at it.
  const Environment& environment() const { return environment_; }

  // The session bus ends, as when it crashes; a new one starts at the same address.
  void stopBus();
  void restartBus();

  // The sound server ends, as when it crashes or the user stops it.
  void stopSoundServer();
  // The sound server stops answering, and goes on again.
  void pauseSoundServer();
  void resumeSoundServer();

  // Starts one of the desktop's own daemons (xfconfd, a notification daemon) in the session and
  // waits until it owns BUS_NAME; it is stopped with the session. Throws when it does not come.
  // EXTRA adds to the session's variables (a daemon that shows banners needs $DISPLAY).
  void startDaemon(const std::vector<std::string>& command, const std::string& busName,
                   const Environment& extra = {});
  // Xfce's settings store, xfconfd.
  void startXfconf();
  // A program installed under the system's libraries ("xfce4/xfconf/xfconfd" in
  // /usr/lib/x86_64-linux-gnu or /usr/lib); throws when it is not there.
  static std::string libraryProgram(const std::string& path);

  // Runs a desktop tool (pactl, gsettings, ...) in the session and gives its standard output
  // without the last line feed; throws when it fails.
  std::string run(const std::vector<std::string>& command) const;

 private:
  // A temporary folder, removed with everything in it.
  struct Folder {
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::filesystem::path path;
  };

  std::filesystem::path busConfiguration() const { return folder() / "bus.conf"; }
  void writeBusConfiguration();
  void startBus(const Environment& busEnvironment);
  void stopSharedConnectionExiting();
  void startSoundServer();
  void compileSchemaWithoutTheDesktops();
  void lockSettings(const std::map<std::string, std::string>& settings);

  bool ownsSettings_;
  std::unique_ptr<Folder> folder_;
  Environment environment_;
  std::unique_ptr<ScopedEnvironment> environmentChange_;
  Environment busEnvironment_;
  std::string busAddress_;
  std::unique_ptr<ChildProcess> bus_;
  std::unique_ptr<ChildProcess> soundServer_;
  std::vector<std::unique_ptr<ChildProcess>> daemons_;
};
