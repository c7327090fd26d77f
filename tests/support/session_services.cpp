/*
 * Gives a test a desktop session of its own: a temporary folder, an environment that points into
 * it, a message bus and a sound server, with further daemons on request. The constructor settles
 * the environment first, because the processes started afterwards take it over, then starts the
 * bus and the sound server. Each start waits for a sign that the process is ready and throws with
 * the end of its log if that does not come within ten seconds. The destructor stops things in the
 * reverse order, the bus last.
 */
#include "tests/support/session_services.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStartTimeout = std::chrono::seconds(10);

// Counts the sessions made in this process; only the first one gets a true ownsSettings_.
int sessionsStarted = 0;

std::string tail(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Keeps the last 2000 bytes, where the reason for a failure tends to be; a log that cannot be
  // opened gives an empty string.
  return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

// Really connects, because a socket file can exist while nobody is listening on it.
bool acceptsConnections(const std::filesystem::path& socketPath) {
  int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address was zeroed and the copy stops one byte short, so the path stays terminated.
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  bool connected = connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(descriptor);
  return connected;
}

// Reads one line from DESCRIPTOR, at most until the deadline.
std::optional<std::string> readLine(int descriptor, Clock::time_point deadline) {
  std::string line;
  while (line.empty() || line.back() != '\n') {
    // The time left is worked out anew on each pass, so output that arrives in pieces cannot
    // stretch the wait beyond the deadline.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd reading{descriptor, POLLIN, 0};
    if (left.count() <= 0 || poll(&reading, 1, static_cast<int>(left.count())) <= 0) {
      return std::nullopt;
    }
    char buffer[256];
    ssize_t n = read(descriptor, buffer, sizeof buffer);
    // End of file before a newline means that the writer has gone, so there is no line to wait
    // for.
    if (n <= 0) return std::nullopt;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  line.pop_back();
  return line;
}

}  // namespace

SessionServices::Folder::Folder() {
  std::string pattern = std::filesystem::temp_directory_path() / "stagecurtain-session-XXXXXX";
  // mkdtemp replaces the X's in place, so the pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a session folder");
  path = pattern;
  for (const char* name : {"config", "runtime", "data", "home", "logs"}) {
    std::filesystem::create_directory(path / name);
  }
  // A runtime folder has to be accessible to its owner alone.
  std::filesystem::permissions(path / "runtime", std::filesystem::perms::owner_all);
}

SessionServices::Folder::~Folder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

SessionServices::SessionServices() : SessionServices(Options{}) {}

SessionServices::SessionServices(Options options)
    : ownsSettings_(sessionsStarted++ == 0), folder_(std::make_unique<Folder>()) {
  const std::filesystem::path& root = folder();
  environment_ = {
      {"HOME", root / "home"},
      {"XDG_CONFIG_HOME", configHome()},
      {"XDG_RUNTIME_DIR", root / "runtime"},
      {"XDG_DATA_HOME", root / "data"},
      {"XDG_DATA_DIRS", "/usr/local/share:/usr/share"},
      {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root / "bus").string()},
      {"PULSE_SERVER", "unix:" + (root / "pulse-socket").string()},
      {"PULSE_CLIENTCONFIG", root / "pulse-client.conf"},
      {"GSETTINGS_BACKEND", "dconf"},
      {"GSETTINGS_SCHEMA_DIR", ""},
      {"XDG_CURRENT_DESKTOP", options.currentDesktop},
  };
  // No client of the session (pactl, the app) starts a sound server of its own when this one
  // is gone.
  std::ofstream(root / "pulse-client.conf") << "autospawn = no\n";
  // Copied before the changes below, so neither the narrowed schema folders nor DCONF_PROFILE
  // reach the bus.
  Environment busEnvironment = environment_;
  if (!options.desktopSchemas) {
    compileSchemaWithoutTheDesktops();
    // Only the schemas of that folder: the system's data folders are left out but for the
    // file types, which image loaders go by.
    std::filesystem::create_directory(root / "system-data");
    std::filesystem::create_directory_symlink("/usr/share/mime", root / "system-data" / "mime");
    environment_["XDG_DATA_DIRS"] = root / "system-data";
    environment_["GSETTINGS_SCHEMA_DIR"] = root / "schemas";
  }
  if (!options.lockedSettings.empty()) lockSettings(options.lockedSettings);
  // environment_ has to be complete by now, since this applies it to the test's own process.
  environmentChange_ = std::make_unique<ScopedEnvironment>(environment_);
  // What the bus starts on demand (dconf's service) runs in the session as it was before the
  // schemas were narrowed.
  busEnvironment_ = busEnvironment;
  startBus(busEnvironment_);
  startSoundServer();
}

SessionServices::~SessionServices() {
  // The extra daemons may be clients of the bus or the sound server, so they end first.
  daemons_.clear();
  soundServer_.reset();
  stopBus();
}

// The bus connection that GLib shares in this process (dconf's) ends the process when the bus
// goes away, unless told otherwise.
void SessionServices::stopSharedConnectionExiting() {
  // With the bus already gone there is nothing to connect to. While it runs, g_bus_get_sync gives
  // the shared connection, making it if there is none yet, so this has to happen before the bus is
  // stopped.
  if (!bus_ || !bus_->running()) return;
  if (GDBusConnection* shared = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
    g_dbus_connection_set_exit_on_close(shared, FALSE);
    // Gives back only the reference taken here; other users of the connection keep theirs.
    g_object_unref(shared);
  }
}

void SessionServices::stopBus() {
  stopSharedConnectionExiting();
  bus_.reset();
}

// The new bus gets the same configured address and environment as the old one, so
// DBUS_SESSION_BUS_ADDRESS remains right. Clients of the old bus are not reconnected or restarted
// here.
void SessionServices::restartBus() {
  stopBus();
  std::error_code ignored;
  std::filesystem::remove(folder() / "bus", ignored);
  startBus(busEnvironment_);
}

// Produces a compiled schema folder that holds a single unrelated schema, so looking up a
// desktop's schema there finds nothing.
void SessionServices::compileSchemaWithoutTheDesktops() {
  std::filesystem::path schemas = folder() / "schemas";
  std::filesystem::create_directory(schemas);
  std::ofstream(schemas / "org.stagecurtain.unrelated.gschema.xml")
      << "<schemalist><schema id=\"org.stagecurtain.unrelated\" "
         "path=\"/org/stagecurtain/unrelated/\">"
         "<key name=\"flag\" type=\"b\"><default>false</default></key></schema></schemalist>\n";
  ToolOutcome compiled = runTool({"glib-compile-schemas", schemas}, {});
  if (compiled.status != 0) throw std::runtime_error("cannot compile schemas: " + compiled.errors);
}

// A system database of dconf's that sets and locks the settings, below the user's own.
void SessionServices::lockSettings(const std::map<std::string, std::string>& settings) {
  std::filesystem::path keyfiles = folder() / "locked.d";
  std::filesystem::create_directories(keyfiles / "locks");
  std::ofstream values(keyfiles / "00-locked");
  std::ofstream locks(keyfiles / "locks" / "00-locked");
  // Each setting is a full dconf path with its value in GVariant text, so a string needs its own
  // quotes. "/org/example/look/size" with "3" becomes the group [org/example/look], the line
  // size=3 and the lock /org/example/look/size. Group names carry no leading slash, hence
  // relative_path; locks keep it.
  for (const auto& [path, value] : settings) {
    std::filesystem::path key = path;
    values << "[" << key.parent_path().relative_path().string() << "]\n"
           << key.filename().string() << "=" << value << "\n";
    locks << path << "\n";
  }
  // Closing writes out what is buffered; dconf reads both files next.
  values.close();
  locks.close();
  std::filesystem::path database = folder() / "locked.db";
  ToolOutcome compiled = runTool({"dconf", "compile", database, keyfiles}, {});
  if (compiled.status != 0) throw std::runtime_error("cannot compile settings: " + compiled.errors);
  // The first line is the user's writable database and the second the locked one beneath it; the
  // locks make its values win over the user's.
  std::ofstream(folder() / "dconf-profile")
      << "user-db:user\nfile-db:" << database.string() << "\n";
  environment_["DCONF_PROFILE"] = folder() / "dconf-profile";
}

// The bus's own configuration: it listens in the session's folder, lets the test's user do
// everything, and starts on demand only what the session provides (dconf's service), never a
// service that happens to be installed on the machine.
void SessionServices::writeBusConfiguration() {
  // Runs again on every restart: an existing folder is accepted and the files are simply
  // rewritten.
  std::filesystem::path services = folder() / "bus-services";
  std::filesystem::create_directory(services);
  std::ofstream(services / "ca.desrt.dconf.service")
      << "[D-BUS Service]\nName=ca.desrt.dconf\nExec=/usr/libexec/dconf-service\n";
  std::ofstream(busConfiguration())
      << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig>\n"
         "  <type>session</type>\n"
         "  <listen>"
      << environment_.at("DBUS_SESSION_BUS_ADDRESS")
      << "</listen>\n"
         "  <auth>EXTERNAL</auth>\n"
         "  <servicedir>"
      << services.string()
      << "</servicedir>\n"
         "  <policy context=\"default\">\n"
         "    <allow user=\""
      << getuid()
      << "\"/>\n"
         "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
         "    <allow eavesdrop=\"true\"/>\n"
         "    <allow own=\"*\"/>\n"
         "  </policy>\n"
         "</busconfig>\n";
}

void SessionServices::startBus(const Environment& busEnvironment) {
  writeBusConfiguration();
  int address[2];
  // The daemon prints its address into this pipe once it is listening, which serves as the sign
  // that it is ready. Close-on-exec keeps both ends out of unrelated child processes; the write
  // end is handed to ChildProcess explicitly.
  if (pipe2(address, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  std::filesystem::path log = folder() / "logs" / "dbus-daemon.log";
  bus_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"dbus-daemon", "--config-file=" + busConfiguration().string(),
                               "--nofork", "--nopidfile",
                               "--print-address=" + std::to_string(address[1])},
      busEnvironment, log, address[1]);
  // This process's copy of the write end must be closed, or a daemon that dies early would never
  // cause an end of file and readLine would wait out the full timeout.
  close(address[1]);
  std::optional<std::string> printed = readLine(address[0], Clock::now() + kStartTimeout);
  close(address[0]);
  if (!printed) throw std::runtime_error("dbus-daemon did not start: " + tail(log));
  // Kept as printed: the daemon may add its guid to the configured address.
  busAddress_ = *printed;
}

void SessionServices::startSoundServer() {
  std::filesystem::path socketPath = folder() / "pulse-socket";
  std::filesystem::path log = folder() / "logs" / "pulseaudio.log";
  // With -n the machine's default script is not loaded, so the server has just the modules listed
  // here: the socket, one null sink and one null source. It may not exit when idle, as tests can
  // leave it without clients.
  soundServer_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{
          "pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
          "--realtime=no", "--high-priority=no", "--log-target=stderr",
          "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socketPath.string(),
          std::string("--load=module-null-sink sink_name=") + kSink +
              " sink_properties=device.description=Speakers",
          std::string("--load=module-null-source source_name=") + kSource +
              " description=Microphone"},
      environment_, log);
  Clock::time_point deadline = Clock::now() + kStartTimeout;
  // Starting is complete when the socket takes a connection; a server that exits first ends the
  // wait early.
  while (!acceptsConnections(socketPath)) {
    if (!soundServer_->running() || Clock::now() >= deadline) {
      throw std::runtime_error("pulseaudio did not start: " + tail(log));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void SessionServices::stopSoundServer() {
  // Only the process is stopped; the object remains until the destructor.
  soundServer_->stop();
}

void SessionServices::pauseSoundServer() {
  // The stopped process keeps its socket open but answers nothing, so to its clients the server
  // hangs instead of being gone. resumeSoundServer lets it carry on.
  kill(soundServer_->pid(), SIGSTOP);
}

void SessionServices::resumeSoundServer() {
  kill(soundServer_->pid(), SIGCONT);
}

std::string SessionServices::run(const std::vector<std::string>& command) const {
  ToolOutcome outcome = runTool(command, environment_);
  if (outcome.status != 0) {
    throw std::runtime_error(command.front() + " failed (" + std::to_string(outcome.status) +
                             "): " + outcome.errors);
  }
  std::string output = outcome.output;
  // Strips one newline only, so "a\n\n" gives "a\n".
  if (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

void SessionServices::startDaemon(const std::vector<std::string>& command,
                                  const std::string& busName, const Environment& extra) {
  std::filesystem::path log =
      folder() / "logs" / (std::filesystem::path(command.front()).filename().string() + ".log");
  Environment environment = environment_;
  // Extra values replace the session's for this daemon alone.
  for (const auto& [name, value] : extra) environment[name] = value;
  daemons_.push_back(std::make_unique<ChildProcess>(command, environment, log));
  ChildProcess& daemon = *daemons_.back();
  Clock::time_point deadline = Clock::now() + kStartTimeout;
  for (;;) {
    // Owning the bus name is the sign that the daemon can be called. The bus is asked before the
    // deadline is checked, so there is at least one try, and a failed dbus-send counts as not yet.
    ToolOutcome owner =
        runTool({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + busName},
                environment_);
    if (owner.status == 0 && owner.output.find("boolean true") != std::string::npos) return;
    if (!daemon.running() || Clock::now() >= deadline) {
      throw std::runtime_error(command.front() + " did not take " + busName + ": " + tail(log));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Finds a program that is kept among the libraries and not on PATH. The folders are tried in
// order, those of the two architectures before the plain one, and the first that has the file
// wins.
std::string SessionServices::libraryProgram(const std::string& path) {
  for (const char* libraries :
       {"/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib"}) {
    std::filesystem::path program = std::filesystem::path(libraries) / path;
    if (std::filesystem::exists(program)) return program;
  }
  throw std::runtime_error(path + " is not installed (see scripts/install-deps.sh)");
}

void SessionServices::startXfconf() {
  startDaemon({libraryProgram("xfce4/xfconf/xfconfd")}, "org.xfce.Xfconf");
}
