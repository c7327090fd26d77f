// The five effects, the microphone shortcut and launch at login of `stagecurtain --desktop`,
// on a desktop with icons, a sound server, GSettings and other apps' windows, checked from
// outside with the desktop's own tools while the program runs.

#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/settings_keys.h"
#include "platform/core_audio.h"
#include "platform/foundation/defaults_store.h"
#include "tests/platform/desktop/fake_plasma.h"
#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/notification_recorder.h"
#include "tests/support/picture_file.h"
#include "tests/support/pipewire_daemon.h"
#include "tests/support/program_state.h"
#include "tests/support/session_services.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr auto kAnswerTime = std::chrono::seconds(30);

std::string fileText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The line of `state` (an error dictionary of the app's also begins with a brace).
// The picture files: one colour each, so that a screenshot shows which one is on screen.
constexpr std::uint32_t kLake = 0x336699ff;
constexpr std::uint32_t kTalk = 0xcc3322ff;

struct Colour {
  int red, green, blue;
  bool operator==(const Colour&) const = default;
};
void PrintTo(const Colour& colour, std::ostream* out) {
  *out << "rgb(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}
Colour colourOf(std::uint32_t rgba) {
  return {int(rgba >> 24), int((rgba >> 16) & 0xff), int((rgba >> 8) & 0xff)};
}

// A screenshot the program wrote.
class Screenshot {
 public:
  explicit Screenshot(const fs::path& file)
      : image_(cairo_image_surface_create_from_png(file.c_str())) {}
  ~Screenshot() { cairo_surface_destroy(image_); }
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  bool valid() const { return cairo_surface_status(image_) == CAIRO_STATUS_SUCCESS; }
  Colour at(int x, int y) const {
    const auto* row =
        cairo_image_surface_get_data(image_) + y * cairo_image_surface_get_stride(image_);
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff)};
  }
  // The colours in a rectangle, each once.
  std::vector<Colour> coloursIn(int x, int y, int width, int height) const {
    std::vector<Colour> colours;
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) {
        const Colour colour = at(column, row);
        if (std::find(colours.begin(), colours.end(), colour) == colours.end())
          colours.push_back(colour);
      }
    }
    return colours;
  }

 private:
  cairo_surface_t* image_;
};

// A desktop with everything the effects reach: the session's services, Xvfb with a window
// manager and a tray, a desktop that draws icons (pcmanfm) and other apps' windows (a terminal
// and a clock).
class DesktopEffectsProgram : public ::testing::Test {
 protected:
  explicit DesktopEffectsProgram(SessionServices::Options services = {},
                                 DesktopSession::Options desktop = {})
      : desktopSchemas_(services.desktopSchemas), desktop_(desktop), services_(services) {}

  void SetUp() override {
    if (!services_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
    fs::create_directories(home() / "Desktop");
    for (const char* name : {"notes.txt", "slides.txt", "budget.txt"})
      std::ofstream(home() / "Desktop" / name) << "draft\n";
    lake_ = writePicture(services_.folder() / "lake.png", kLake);
    talk_ = writePicture(services_.folder() / "talk.png", kTalk);
    if (desktopSchemas_) {
      background("picture-uri", "file://" + lake_);
      background("picture-uri-dark", "file://" + lake_);
      background("picture-options", "zoom");
    }
  }

  // What the program wrote, to tell why a check failed.
  void TearDown() override {
    if (!program_ || !HasFailure()) return;
    const ToolOutcome ended = stop();
    ADD_FAILURE() << "the program ended with " << ended.status << ", writing:\n"
                  << ended.output << "\nand on standard error:\n"
                  << ended.errors;
  }

  fs::path home() const { return services_.folder() / "home"; }
  fs::path autostartEntry() const {
    return services_.configHome() / "autostart" / "stagecurtain.desktop";
  }

  void background(const std::string& key, const std::string& value) {
    services_.run({"gsettings", "set", "org.gnome.desktop.background", key, value});
  }
  std::string setting(const std::string& schema, const std::string& key) {
    return services_.run({"gsettings", "get", schema, key});
  }
  std::string sinkMute() {
    return services_.run({"pactl", "get-sink-mute", SessionServices::kSink});
  }
  // The microphone's volume in percent, as pactl shows it ("75%").
  std::string sourceVolume() {
    const std::string shown =
        services_.run({"pactl", "get-source-volume", SessionServices::kSource});
    const auto slash = shown.find('/');
    const auto percent = shown.find('%', slash);
    std::string value = shown.substr(slash + 1, percent - slash);
    value.erase(0, value.find_first_not_of(' '));
    return value;
  }

  // The other apps' windows, started and waited for until the window manager lists them, with
  // the program that draws the desktop's icons (of class ICONS_CLASS).
  void startOtherApps(const std::vector<std::string>& desktopIcons = {"pcmanfm", "--desktop"},
                      const std::string& iconsClass = "Pcmanfm") {
    // The clients stay off the desktop's virtual file systems, which would outlive the test.
    ScopedEnvironment localFiles(
        Environment{{"GIO_MODULE_DIR", services_.folder() / "no-modules"}});
    desktop_.startClient(desktopIcons);
    desktop_.startClient({"xterm", "-geometry", "60x10+400+300"});
    desktop_.startClient({"xclock", "-geometry", "120x120+900+500"});
    ASSERT_TRUE(desktop_.waitUntil(
        [&] {
          return minimised("XTerm").size() == 1 && minimised("XClock").size() == 1 &&
                 !minimised(iconsClass).empty();
        },
        std::chrono::seconds(30)))
        << clientListText();
  }

  // Whether the window of that name is on the screen, as xwininfo sees it.
  bool viewable(const std::string& name) {
    return runTool({"xwininfo", "-name", name}, {{"DISPLAY", desktop_.display()}})
               .output.find("IsViewable") != std::string::npos;
  }

  // The EWMH client list, as xprop shows it.
  std::string clientListText() {
    return runTool({"xprop", "-root", "_NET_CLIENT_LIST"}, {{"DISPLAY", desktop_.display()}})
        .output;
  }
  std::vector<std::string> clients() {
    std::vector<std::string> windows;
    const std::string text = clientListText();
    for (auto at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2))
      windows.push_back(text.substr(at, text.find_first_of(", \n", at) - at));
    return windows;
  }
  std::string windowProperty(const std::string& window, const std::string& property) {
    return runTool({"xprop", "-id", window, property}, {{"DISPLAY", desktop_.display()}}).output;
  }
  // The windows of the named class (WM_CLASS's second half) that the window manager shows as
  // minimised.
  std::vector<bool> minimised(const std::string& className) {
    std::vector<bool> states;
    for (const std::string& window : clients()) {
      if (windowProperty(window, "WM_CLASS").find("\"" + className + "\"") == std::string::npos)
        continue;
      states.push_back(windowProperty(window, "_NET_WM_STATE").find("_NET_WM_STATE_HIDDEN") !=
                       std::string::npos);
    }
    return states;
  }

  // The app's windows in the layer below the normal one, as xprop and xwininfo see them: where
  // each is ("1280x800+0+0") and whether it is on every workspace and out of the taskbars.
  struct Cover {
    std::string geometry;
    bool everywhere;
    bool operator==(const Cover&) const = default;
    friend void PrintTo(const Cover& cover, std::ostream* out) {
      *out << cover.geometry << (cover.everywhere ? " everywhere" : " not everywhere");
    }
  };
  std::vector<Cover> covers() {
    std::vector<Cover> found;
    for (const std::string& window : clients()) {
      const std::string states = windowProperty(window, "_NET_WM_STATE");
      if (windowProperty(window, "WM_CLASS").find("\"Stagecurtain\"") == std::string::npos ||
          states.find("_NET_WM_STATE_BELOW") == std::string::npos)
        continue;
      const std::string shown =
          runTool({"xwininfo", "-id", window}, {{"DISPLAY", desktop_.display()}}).output;
      auto number = [&shown](const std::string& label) {
        const auto at = shown.find(label) + label.size();
        return std::to_string(std::stoi(shown.substr(at)));
      };
      const bool everywhere =
          states.find("_NET_WM_STATE_SKIP_TASKBAR") != std::string::npos &&
          windowProperty(window, "_NET_WM_DESKTOP").find("4294967295") != std::string::npos;
      found.push_back({number("Width:") + "x" + number("Height:") + "+" +
                           number("Absolute upper-left X:") + "+" +
                           number("Absolute upper-left Y:"),
                       everywhere});
    }
    return found;
  }

  // Whether, bottom to top in the window manager's stacking order, the covers come right after
  // the desktop's own windows, under every other window (the panel with the tray among them).
  bool coversAtTheBottom() {
    const std::string text =
        runTool({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}, {{"DISPLAY", desktop_.display()}})
            .output;
    bool otherBelow = false;
    for (auto at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2)) {
      const std::string window = text.substr(at, text.find_first_of(", \n", at) - at);
      const bool cover =
          windowProperty(window, "_NET_WM_STATE").find("_NET_WM_STATE_BELOW") != std::string::npos;
      const bool desktop =
          windowProperty(window, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_DESKTOP") !=
          std::string::npos;
      if (cover && otherBelow) return false;
      if (!cover && !desktop) otherBelow = true;
    }
    return true;
  }

  // The X server's screen saver timeout as `xset q` shows it, and setting it as the user would.
  int saverTimeout() {
    const std::string shown = runTool({"xset", "q"}, {{"DISPLAY", desktop_.display()}}).output;
    const auto at = shown.find("timeout:");
    return at == std::string::npos ? -1 : std::stoi(shown.substr(at + 8));
  }
  void setScreenSaver(int timeout) {
    runTool({"xset", "s", std::to_string(timeout), "120"}, {{"DISPLAY", desktop_.display()}});
  }

  void storeDefaults(const std::vector<std::pair<const char*, mac::Value>>& values) {
    model::DefaultsStore store(defaults_.string());
    for (const auto& [key, value] : values) store.set(key, value);
  }
  void storeEveryEffect() {
    storeDefaults({{kUserdefaultsToggleDesktopIcons, mac::Value(true)},
                   {kUserdefaultsToggleDnd, mac::Value(true)},
                   {kUserdefaultsToggleHideActiveApps, mac::Value(true)},
                   {kUserdefaultsToggleSpeakerOff, mac::Value(true)},
                   {kUserdefaultsToggleWallpaper, mac::Value(true)},
                   {"kUserdefaultsSelectedWallpaper", mac::Value(talk_)}});
  }

  void start() {
    program_ = std::make_unique<Conversation>(
        std::vector<std::string>{STAGECURTAIN_PROGRAM, "--desktop", "--defaults",
                                 defaults_.string()},
        Environment{{"DISPLAY", desktop_.display()}}, services_.folder() / "logs" / "program.log");
  }
  // Sends the commands and then `state`: what the program answered, up to the state's line.
  std::string say(const std::string& commands) {
    return sayThenState(*program_, commands, kAnswerTime);
  }
  ToolOutcome stop() {
    const ToolOutcome ended = program_->finish(kAnswerTime);
    program_.reset();
    return ended;
  }

  fs::path screenshotFile(const std::string& name) { return services_.folder() / (name + ".png"); }
  // Screenshots of the real screen, one every half second for at most 20 s, until one shows
  // what SHOWS looks for: that one, or none.
  std::unique_ptr<Screenshot> screenshotShowing(
      const std::string& name, const std::function<bool(const Screenshot&)>& shows) {
    for (int attempt = 0; attempt < 40; ++attempt) {
      say("screenshot " + screenshotFile(name).string() + "\n");
      auto shot = std::make_unique<Screenshot>(screenshotFile(name));
      if (shot->valid() && shows(*shot)) return shot;
      say("wait 0.5\n");
    }
    return nullptr;
  }

  const bool desktopSchemas_;
  // The X session first, so that its window manager sees the system's themes also when the
  // session's services leave out the system's data folders.
  DesktopSession desktop_;
  SessionServices services_;
  fs::path defaults_ = services_.folder() / "defaults.plist";
  std::string lake_;
  std::string talk_;
  std::unique_ptr<Conversation> program_;
};

// Where pcmanfm draws the desktop's icons: a column at the top left.
constexpr int kIconsX = 0, kIconsY = 0, kIconsWidth = 120, kIconsHeight = 300;

// The colours a screenshot shows where the desktop's icons are.
std::vector<Colour> iconsCorner(const Screenshot& shot) {
  return shot.coloursIn(kIconsX, kIconsY, kIconsWidth, kIconsHeight);
}

TEST_F(DesktopEffectsProgram, PresentationModeAppliesEveryEffectAndOffPutsEachBack) {
  desktop_.addMonitor("right-half", 640, 0, 640, 800);
  startOtherApps();
  storeEveryEffect();
  ASSERT_EQ(setting("org.gnome.desktop.notifications", "show-banners"), "true");
  start();
  say("wait 1\n");  // the popover opens by itself half a second after launch
  const auto before = screenshotShowing(
      "before", [&](const Screenshot& shot) { return iconsCorner(shot).size() > 2; });
  ASSERT_TRUE(before) << "no icons on the desktop";

  const std::string on = say("click switch presentation\nwait 2\n");
  EXPECT_THAT(on, HasSubstr("# switch 99 (Presentation mode) on"));
  // The cover comes last, a second after the wallpaper.
  EXPECT_TRUE(screenshotShowing("on", [&](const Screenshot& shot) {
    return iconsCorner(shot) == std::vector<Colour>{colourOf(kTalk)};
  }));
  EXPECT_EQ(sinkMute(), "Mute: yes");
  EXPECT_EQ(setting("org.gnome.desktop.notifications", "show-banners"), "false");
  EXPECT_EQ(setting("org.gnome.desktop.background", "picture-uri"), "'file://" + talk_ + "'");
  EXPECT_TRUE(desktop_.waitUntil([&] {
    return minimised("XTerm") == std::vector<bool>{true} &&
           minimised("XClock") == std::vector<bool>{true};
  }));
  // One cover per monitor, on every workspace, under the panel as under the other windows.
  EXPECT_TRUE(coversAtTheBottom());
  EXPECT_THAT(covers(), ::testing::UnorderedElementsAre(Cover{"1280x800+0+0", true},
                                                        Cover{"640x800+640+0", true}));

  // A window that comes after the apps were hidden shows above the cover.
  desktop_.startClient({"xterm", "-geometry", "40x10+200+200", "-bg", "white"});
  EXPECT_TRUE(screenshotShowing("terminal", [](const Screenshot& shot) {
    return shot.at(260, 260) == Colour{255, 255, 255} && shot.at(150, 150) == colourOf(kTalk);
  }));

  say("click switch presentation\nwait 1\n");
  EXPECT_TRUE(screenshotShowing(
      "off", [&](const Screenshot& shot) { return iconsCorner(shot) == iconsCorner(*before); }));
  EXPECT_EQ(sinkMute(), "Mute: no");
  EXPECT_EQ(setting("org.gnome.desktop.notifications", "show-banners"), "true");
  EXPECT_EQ(setting("org.gnome.desktop.background", "picture-uri"), "'file://" + lake_ + "'");
  EXPECT_EQ(setting("org.gnome.desktop.background", "picture-uri-dark"), "'file://" + lake_ + "'");
  EXPECT_EQ(setting("org.gnome.desktop.background", "picture-options"), "'zoom'");
  EXPECT_TRUE(desktop_.waitUntil([&] {
    return minimised("XTerm") == std::vector<bool>{false, false} &&
           minimised("XClock") == std::vector<bool>{false};
  }));
  EXPECT_THAT(covers(), ::testing::IsEmpty());
  const ToolOutcome ended = stop();
  EXPECT_EQ(ended.status, 0) << ended.output << ended.errors;
}

// The microphone shortcut, stored in the defaults file and pressed on the keyboard, sets the
// microphone to 0 and back; launch at login, on at the first launch, is an autostart entry
// until the preferences window's checkbox is unticked.
TEST_F(DesktopEffectsProgram, TheMicrophoneShortcutAndLaunchAtLogin) {
  services_.run({"pactl", "set-source-volume", SessionServices::kSource, "60%"});
  storeDefaults(
      {{kuserdefault_MuteMicShortcut, mac::Value("m")},
       {kuserdefault_MuteMicFlag, mac::Value(mac::Value::Array{mac::Value(std::int64_t{12}),
                                                               mac::Value(std::int64_t{11})})}});
  start();
  say("wait 1\n");
  EXPECT_THAT(fileText(autostartEntry()), HasSubstr("--desktop"));

  say("key ctrl+cmd+m\nwait 0.5\n");
  EXPECT_EQ(sourceVolume(), "0%");
  say("key ctrl+cmd+m\nwait 0.5\n");
  EXPECT_EQ(sourceVolume(), "60%");

  say("click status\nrclick status\nmenu Preferences\npref login\nwait 0.5\n");
  EXPECT_FALSE(fs::exists(autostartEntry()));
  EXPECT_THAT(fileText(defaults_),
              ::testing::ContainsRegex("<key>kUserdeaultsLaunchAtLogin</key>\\s*<false/>"));
  const ToolOutcome ended = stop();
  EXPECT_EQ(ended.status, 0) << ended.output << ended.errors;
}

// The sound server goes away while the app runs: muting writes the app's error lines, the
// other effects work all the same, and so do the commands after.
TEST_F(DesktopEffectsProgram, TheSoundServerStoppedMidSession) {
  storeDefaults({{kUserdefaultsToggleDnd, mac::Value(true)},
                 {kUserdefaultsToggleSpeakerOff, mac::Value(true)}});
  start();
  say("wait 1\n");
  services_.stopSoundServer();
  const std::string on = say("click switch presentation\nwait 1\n");
  EXPECT_THAT(on, HasSubstr("error aaya2 1,,,, "));
  EXPECT_THAT(on, HasSubstr("....." + std::to_string(mac::kAudioHardwareNotRunningError)));
  EXPECT_EQ(setting("org.gnome.desktop.notifications", "show-banners"), "false");
  const std::string off = say("click switch presentation\nwait 1\n");
  EXPECT_THAT(off, HasSubstr("error aaya2 1,,,, "));
  EXPECT_EQ(setting("org.gnome.desktop.notifications", "show-banners"), "true");
  const ToolOutcome ended = stop();
  EXPECT_EQ(ended.status, 0) << ended.output << ended.errors;
}

class DesktopEffectsProgramWithoutSchemas : public DesktopEffectsProgram {
 protected:
  DesktopEffectsProgramWithoutSchemas()
      : DesktopEffectsProgram(SessionServices::withoutDesktopSchemas()) {}
};

// GSettings has none of the desktop's schemas: Do Not Disturb and the wallpaper give the app's
// error lines, and the app goes on.
TEST_F(DesktopEffectsProgramWithoutSchemas, DoNotDisturbAndTheWallpaperFailAndTheAppGoesOn) {
  storeDefaults({{kUserdefaultsToggleDnd, mac::Value(true)},
                 {kUserdefaultsToggleWallpaper, mac::Value(true)},
                 {kUserdefaultsToggleSpeakerOff, mac::Value(true)},
                 {"kUserdefaultsSelectedWallpaper", mac::Value(talk_)}});
  start();
  say("wait 1\n");
  const std::string on = say("click switch presentation\nwait 2\n");
  EXPECT_THAT(on, HasSubstr("Error Domain=NSCocoaErrorDomain Code=512 \"The desktop picture "
                            "couldn’t be changed.\""));
  EXPECT_THAT(on, HasSubstr("NSAppleScriptErrorNumber = \"-1728\";"));
  EXPECT_EQ(sinkMute(), "Mute: yes");
  const std::string off = say("click switch presentation\nwait 1\n");
  EXPECT_EQ(sinkMute(), "Mute: no");
  EXPECT_THAT(off, HasSubstr("NSAppleScriptErrorNumber = \"-1728\";"));
  const ToolOutcome ended = stop();
  EXPECT_EQ(ended.status, 0) << ended.output << ended.errors;
}

class DesktopEffectsProgramWithoutWindowManager : public DesktopEffectsProgram {
 protected:
  DesktopEffectsProgramWithoutWindowManager()
      : DesktopEffectsProgram({}, {.windowManager = false}) {}
};

// No window manager keeps the EWMH lists: no app can be hidden, the cover still goes under
// the other windows, and the app goes on.
TEST_F(DesktopEffectsProgramWithoutWindowManager, NothingIsHiddenAndTheCoverStaysBelow) {
  storeEveryEffect();
  {
    ScopedEnvironment localFiles(
        Environment{{"GIO_MODULE_DIR", services_.folder() / "no-modules"}});
    desktop_.startClient({"pcmanfm", "--desktop"});
  }
  desktop_.startClient({"xterm", "-geometry", "40x10+200+200", "-bg", "white", "-T", "terminal"});
  ASSERT_TRUE(desktop_.waitUntil([&] { return viewable("terminal"); }, std::chrono::seconds(30)));
  start();
  say("wait 1\n");
  const std::string on = say("click switch presentation\nwait 2\n");
  EXPECT_THAT(on, HasSubstr("# switch 99 (Presentation mode) on"));
  EXPECT_EQ(sinkMute(), "Mute: yes");
  const auto shot = screenshotShowing("on", [](const Screenshot& shot) {
    return iconsCorner(shot) == std::vector<Colour>{colourOf(kTalk)};
  });
  ASSERT_TRUE(shot) << "the icons are not covered";
  EXPECT_EQ(shot->at(260, 260), (Colour{255, 255, 255}));
  EXPECT_TRUE(viewable("terminal"));
  say("click switch presentation\nwait 1\n");
  EXPECT_EQ(sinkMute(), "Mute: no");
  const ToolOutcome ended = stop();
  EXPECT_EQ(ended.status, 0) << ended.output << ended.errors;
}

// The effects on each desktop, through its own window manager, desktop, settings and
// notification daemon, checked with the desktop's own tools. Cinnamon's window manager and
// notification daemon come only with the whole of Cinnamon, and KDE Plasma's shell with the whole
// of Plasma: those two run on openbox and pcmanfm, with Cinnamon's schemas and a stand-in for
// Plasma's services on the bus.
struct EachDesktop {
  const char* name;
  const char* currentDesktop;
  std::vector<std::string> windowManager;
  std::vector<std::string> desktopIcons;
  const char* iconsClass;
  // Under the system's libraries; none where the desktop's comes only with all of it.
  std::string notificationDaemon;
  std::vector<std::string> readDnd;  // the desktop's tool that reads Do Not Disturb
  const char* dndOn;
  const char* dndOff;
  // The tool that reads the wallpaper, and what it says for a picture file.
  std::vector<std::string> readWallpaper;
  std::string (*wallpaperOf)(const std::string& path);
};
void PrintTo(const EachDesktop& desktop, std::ostream* out) {
  *out << desktop.name;
}

std::string quotedPath(const std::string& path) {
  return "'" + path + "'";
}
std::string quotedUri(const std::string& path) {
  return "'file://" + path + "'";
}
std::string plainPath(const std::string& path) {
  return path;
}

const std::string kXfceImage = "/backdrop/screen0/monitorscreen/workspace";

const EachDesktop kEachDesktop[] = {
    {"Xfce",
     "XFCE",
     {"xfwm4", "--compositor=off", "--sm-client-disable"},
     {"xfdesktop", "--sm-client-disable"},
     "Xfdesktop",
     "xfce4/notifyd/xfce4-notifyd",
     {"xfconf-query", "-c", "xfce4-notifyd", "-p", "/do-not-disturb"},
     "true",
     "false",
     {"xfconf-query", "-c", "xfce4-desktop", "-p", kXfceImage + "2/last-image"},
     plainPath},
    {"MATE",
     "MATE",
     {"marco", "--no-composite", "--sm-disable"},
     {"caja", "--no-default-window", "--force-desktop"},
     "Caja",
     "mate-notification-daemon/mate-notification-daemon",
     {"gsettings", "get", "org.mate.NotificationDaemon", "do-not-disturb"},
     "true",
     "false",
     {"gsettings", "get", "org.mate.background", "picture-filename"},
     quotedPath},
    {"Cinnamon",
     "X-Cinnamon",
     {"openbox", "--sm-disable"},
     {"pcmanfm", "--desktop"},
     "Pcmanfm",
     "",
     {"gsettings", "get", "org.cinnamon.desktop.notifications", "display-notifications"},
     "false",
     "true",
     {"gsettings", "get", "org.cinnamon.desktop.background", "picture-uri"},
     quotedUri},
};

class DesktopEffectsOnEachDesktop : public DesktopEffectsProgram,
                                    public ::testing::WithParamInterface<EachDesktop> {
 protected:
  static SessionServices::Options sessionOf(const char* currentDesktop) {
    SessionServices::Options options;
    options.currentDesktop = currentDesktop;
    return options;
  }

  // Asks the session's notification service for a banner, as another app would.
  void notifyAsAnotherApp(const std::string& text) {
    services_.run({"gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications",
                   "--object-path", "/org/freedesktop/Notifications", "--method",
                   "org.freedesktop.Notifications.Notify", "Mail", "0", "", text, "", "[]", "{}",
                   "5000"});
  }
  // Whether the notification daemon shows a banner now: a window of its own on the screen.
  bool bannerShown() {
    const std::string tree =
        runTool({"xwininfo", "-root", "-tree"}, {{"DISPLAY", desktop_.display()}}).output;
    std::istringstream lines(tree);
    std::string line;
    while (std::getline(lines, line)) {
      std::string lower = line;
      std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
      if (lower.find("notif") == std::string::npos || line.find("0x") == std::string::npos)
        continue;
      const auto at = line.find("0x");
      if (viewableWindow(line.substr(at, line.find(' ', at) - at))) return true;
    }
    return false;
  }
  bool viewableWindow(const std::string& id) {
    return runTool({"xwininfo", "-id", id}, {{"DISPLAY", desktop_.display()}})
               .output.find("IsViewable") != std::string::npos;
  }

  DesktopEffectsOnEachDesktop()
      : DesktopEffectsProgram(sessionOf(GetParam().currentDesktop),
                              {.windowManager = false, .tray = false}) {
    // The desktop's programs run in the session, with its bus and settings.
    if (std::string(GetParam().currentDesktop) == "XFCE") {
      services_.startXfconf();
      services_.run({"xfconf-query", "-c", "xfce4-notifyd", "-p", "/do-not-disturb", "-n", "-t",
                     "bool", "-s", "false"});
    }
    desktop_.startWindowManager(GetParam().windowManager);
    desktop_.startTray();
    if (!GetParam().notificationDaemon.empty()) {
      services_.startDaemon({SessionServices::libraryProgram(GetParam().notificationDaemon)},
                            "org.freedesktop.Notifications", {{"DISPLAY", desktop_.display()}});
    }
  }

  // The lake on every workspace before the desktop starts.
  void showLake() {
    const std::string name = GetParam().currentDesktop;
    if (name == "XFCE") {
      for (int workspace = 0; workspace < 4; ++workspace) {
        services_.run({"xfconf-query", "-c", "xfce4-desktop", "-p",
                       kXfceImage + std::to_string(workspace) + "/last-image", "-n", "-t", "string",
                       "-s", lake_});
      }
    } else if (name == "MATE") {
      services_.run({"gsettings", "set", "org.mate.background", "picture-filename", lake_});
    } else {
      services_.run({"gsettings", "set", "org.cinnamon.desktop.background", "picture-uri",
                     "file://" + lake_});
    }
  }
};

TEST_P(DesktopEffectsOnEachDesktop, PresentationModeAppliesEveryEffectAndOffPutsEachBack) {
  const EachDesktop& desktop = GetParam();
  showLake();
  startOtherApps(desktop.desktopIcons, desktop.iconsClass);
  storeEveryEffect();
  ASSERT_EQ(services_.run(desktop.readDnd), desktop.dndOff);
  start();
  say("wait 1\n");
  const std::string told = say("");
  EXPECT_THAT(told, HasSubstr("\"desktop\":{\"from\":\"XDG_CURRENT_DESKTOP\",\"kind\":"));
  EXPECT_THAT(fileText(services_.folder() / "logs" / "program.log"),
              HasSubstr(std::string("desktop: ") + desktop.name + " (XDG_CURRENT_DESKTOP " +
                        desktop.currentDesktop + ")"));
  const auto before = screenshotShowing(
      "before", [&](const Screenshot& shot) { return iconsCorner(shot).size() > 2; });
  ASSERT_TRUE(before) << "no icons on the desktop";

  const std::string on = say("click switch presentation\nwait 2\n");
  EXPECT_THAT(on, HasSubstr("# switch 99 (Presentation mode) on"));
  EXPECT_EQ(services_.run(desktop.readDnd), desktop.dndOn);
  if (!desktop.notificationDaemon.empty()) {
    // The desktop's own daemon holds other apps' banners back.
    notifyAsAnotherApp("During the talk");
    EXPECT_FALSE(desktop_.waitUntil([&] { return bannerShown(); }, std::chrono::seconds(2)));
  }
  EXPECT_EQ(services_.run(desktop.readWallpaper), desktop.wallpaperOf(talk_));
  EXPECT_EQ(sinkMute(), "Mute: yes");
  EXPECT_TRUE(desktop_.waitUntil([&] {
    return minimised("XTerm") == std::vector<bool>{true} &&
           minimised("XClock") == std::vector<bool>{true};
  }));
  // The cover shows the picture the desktop shows now: its own setting's.
  EXPECT_TRUE(screenshotShowing("on", [&](const Screenshot& shot) {
    return iconsCorner(shot) == std::vector<Colour>{colourOf(kTalk)};
  }));
  EXPECT_EQ(covers().size(), 1u);

  say("click switch presentation\nwait 1\n");
  EXPECT_EQ(services_.run(desktop.readDnd), desktop.dndOff);
  if (!desktop.notificationDaemon.empty()) {
    notifyAsAnotherApp("After the talk");
    EXPECT_TRUE(desktop_.waitUntil([&] { return bannerShown(); }));
  }
  EXPECT_EQ(services_.run(desktop.readWallpaper), desktop.wallpaperOf(lake_));
  EXPECT_EQ(sinkMute(), "Mute: no");
  EXPECT_TRUE(desktop_.waitUntil([&] {
    return minimised("XTerm") == std::vector<bool>{false} &&
           minimised("XClock") == std::vector<bool>{false};
  }));
  EXPECT_THAT(covers(), ::testing::IsEmpty());
  const ToolOutcome ended = stop();
  EXPECT_EQ(ended.status, 0) << ended.output << ended.errors;
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopEffectsOnEachDesktop, ::testing::ValuesIn(kEachDesktop),
                         [](const auto& info) { return std::string(info.param.name); });

// KDE Plasma, a smaller scenario: Do Not Disturb is an inhibition of the notification service
// held by the program's own connection, so a program that is killed lets it go; the wallpaper
// goes through the shell's scripting.
class DesktopEffectsOnPlasma : public DesktopEffectsProgram {
 protected:
  static SessionServices::Options plasma() {
    SessionServices::Options options;
    options.currentDesktop = "KDE";
    return options;
  }
  DesktopEffectsOnPlasma() : DesktopEffectsProgram(plasma()) {}

  std::string inhibited() {
    return services_.run({"gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications",
                          "--object-path", "/org/freedesktop/Notifications", "--method",
                          "org.freedesktop.DBus.Properties.Get", "org.freedesktop.Notifications",
                          "Inhibited"});
  }

  // Whether a script the shell ran wrote TEXT.
  bool shellWasGiven(const std::string& text) {
    const auto scripts = plasma_.scripts();
    return std::any_of(scripts.begin(), scripts.end(), [&](const std::string& script) {
      return script.find("writeConfig") != std::string::npos &&
             script.find(text) != std::string::npos;
    });
  }

  FakePlasma plasma_{services_.busAddress()};
};

TEST_F(DesktopEffectsOnPlasma, DoNotDisturbEndsWithTheProgramAndTheWallpaperIsTheShells) {
  plasma_.answerPrintingScriptsWith(nlohmann::json({{"id", 1},
                                                    {"screen", 0},
                                                    {"plugin", "org.kde.image"},
                                                    {"image", "file://" + lake_},
                                                    {"fillMode", "2"}})
                                        .dump());
  storeDefaults({{kUserdefaultsToggleDnd, mac::Value(true)},
                 {kUserdefaultsToggleWallpaper, mac::Value(true)},
                 {"kUserdefaultsSelectedWallpaper", mac::Value(talk_)}});
  start();
  say("wait 1\n");
  say("click switch presentation\nwait 1\n");
  EXPECT_EQ(inhibited(), "(<true>,)");
  ASSERT_EQ(plasma_.inhibitions().size(), 1u);
  EXPECT_TRUE(shellWasGiven("\"file://" + talk_ + "\""));
  say("click switch presentation\nwait 1\n");
  EXPECT_EQ(inhibited(), "(<false>,)");
  EXPECT_TRUE(shellWasGiven("writeConfig('Image', \"file://" + lake_ + "\")"));

  say("click switch presentation\nwait 1\n");
  ASSERT_EQ(plasma_.inhibitions().size(), 1u);
  // The program is killed: nothing of it runs, and the service lets its inhibition go.
  const std::string owner = plasma_.inhibitions().begin()->second;
  const std::string pid =
      services_.run({"gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                     "--object-path", "/org/freedesktop/DBus", "--method",
                     "org.freedesktop.DBus.GetConnectionUnixProcessID", owner});
  ASSERT_THAT(pid, ::testing::StartsWith("(uint32 "));
  ASSERT_EQ(kill(std::stoi(pid.substr(8)), SIGKILL), 0);
  EXPECT_TRUE(desktop_.waitUntil([&] { return inhibited() == "(<false>,)"; }));
  stop();
}

// Presentation mode that starts by itself while the screen is mirrored (two RandR monitors of the
// same area) or shared (a screen cast on PipeWire), with the display kept awake by the X
// server's own screen saver where no screen saver service answers.
TEST_F(DesktopEffectsProgram, MirroringAndAScreenCastStartAndEndPresentationMode) {
  NotificationRecorder notifications(services_.busAddress());
  PipeWireDaemon pipewire;
  setScreenSaver(300);
  storeDefaults({{kUserdefaultsToggleDnd, mac::Value(true)},
                 {kUserdefaultsToggleKeepDisplayAwake, mac::Value(true)},
                 {kUserdefaultsStartOnMirrorOrShare, mac::Value(true)}});
  start();
  auto presentation = [&](const std::string& commands) {
    const std::string answer = say(commands);
    const auto state = nlohmann::json::parse(answer.substr(answer.rfind("\n{\"") + 1));
    return state["presentation"];
  };
  const auto on = [](const char* reason) {
    return nlohmann::json{{"on", true}, {"reason", reason}};
  };
  const nlohmann::json off = {{"on", false}, {"reason", nullptr}};
  EXPECT_EQ(presentation("wait 1\n"), off);

  desktop_.addMonitor("projector", 640, 0, 640, 800);
  desktop_.addMonitor("mirror", 640, 0, 640, 800);
  EXPECT_EQ(presentation("wait 2\n"), on("mirrored"));
  EXPECT_EQ(setting("org.gnome.desktop.notifications", "show-banners"), "false");
  EXPECT_EQ(saverTimeout(), 0);
  desktop_.removeMonitor("mirror");
  EXPECT_EQ(presentation("wait 2\n"), off);
  EXPECT_EQ(setting("org.gnome.desktop.notifications", "show-banners"), "true");
  EXPECT_EQ(saverTimeout(), 300);

  const std::string cast = pipewire.addScreenCastNode("screen-cast");
  EXPECT_EQ(presentation("wait 2\n"), on("shared"));
  pipewire.removeNode(cast);
  EXPECT_EQ(presentation("wait 2\n"), off);

  // A presentation the user started stays when the mirroring ends.
  say("click switch presentation\n");
  desktop_.addMonitor("mirror", 640, 0, 640, 800);
  say("wait 2\n");
  desktop_.removeMonitor("mirror");
  EXPECT_EQ(presentation("wait 2\n"), on("user"));

  std::vector<std::string> said;
  for (const auto& notification : notifications.received()) said.push_back(notification.summary);
  EXPECT_THAT(said,
              ::testing::ElementsAre("Presentation mode on: the screen is mirrored",
                                     "Presentation mode off: the screen is no longer mirrored",
                                     "Presentation mode on: the screen is shared",
                                     "Presentation mode off: the screen is no longer shared"));
}

// The program killed at a moment of turning presentation mode on or off, as kill -9 would,
// then launched again: the user's wallpaper, sound, Do Not Disturb and windows are as before.
class DesktopPresentationRecord : public DesktopEffectsProgram {
 public:
  // The moments at which a test kills the program.
  bool recordWritten() { return fs::exists(recordFile()); }
  bool wallpaperSet() {
    return setting("org.gnome.desktop.background", "picture-uri") == "'file://" + talk_ + "'";
  }
  bool wallpaperBack() {
    return setting("org.gnome.desktop.background", "picture-uri") == "'file://" + lake_ + "'";
  }
  bool bannersOff() {
    return setting("org.gnome.desktop.notifications", "show-banners") == "false";
  }
  bool bannersOn() { return setting("org.gnome.desktop.notifications", "show-banners") == "true"; }
  bool muted() { return sinkMute() == "Mute: yes"; }
  bool windowsShown() { return minimised("XTerm") == std::vector<bool>{false}; }
  bool covered() { return !covers().empty(); }

 protected:
  fs::path recordFile() const { return services_.folder() / "PresentationRecord.plist"; }

  // What presentation mode changes, seen from outside.
  std::vector<std::string> system() {
    std::vector<std::string> seen = {setting("org.gnome.desktop.background", "picture-uri"),
                                     setting("org.gnome.desktop.background", "picture-uri-dark"),
                                     setting("org.gnome.desktop.background", "picture-options"),
                                     setting("org.gnome.desktop.notifications", "show-banners"),
                                     sinkMute()};
    for (bool hidden : minimised("XTerm")) seen.push_back(hidden ? "XTerm hidden" : "XTerm shown");
    for (bool hidden : minimised("XClock"))
      seen.push_back(hidden ? "XClock hidden" : "XClock shown");
    return seen;
  }

  // Sends the command and returns as soon as the program starts on it.
  void begin(const std::string& command) {
    EXPECT_TRUE(program_->exchange(
        command + "\n", [](const std::string&) { return true; }, kAnswerTime));
  }

  void kill(int signal) {
    ASSERT_EQ(::kill(program_->pid(), signal), 0);
    program_->finish(kAnswerTime);
    program_.reset();
  }

  // Launches the program again and lets it finish what was left.
  std::string relaunch() {
    start();
    return say("wait 1\n");
  }
};

// A moment, told from outside: what the desktop shows by then.
struct Moment {
  const char* name;
  bool turningOff;
  std::function<bool(DesktopPresentationRecord&)> reached;
};
void PrintTo(const Moment& moment, std::ostream* out) {
  *out << moment.name;
}

class DesktopKilledAtAMoment : public DesktopPresentationRecord,
                               public ::testing::WithParamInterface<Moment> {};

TEST_P(DesktopKilledAtAMoment, TheNextLaunchPutsEverythingBack) {
  startOtherApps();
  storeEveryEffect();
  const std::vector<std::string> before = system();
  start();
  say("wait 1\n");
  if (GetParam().turningOff) {
    say("click switch presentation\nwait 2\n");
    ASSERT_TRUE(desktop_.waitUntil([&] { return covered() && muted(); }));
  }
  begin("click switch presentation");
  ASSERT_TRUE(
      desktop_.waitUntil([&] { return GetParam().reached(*this); }, std::chrono::seconds(20)));
  kill(SIGKILL);

  const std::string launched = relaunch();
  EXPECT_TRUE(desktop_.waitUntil([&] { return system() == before; }))
      << ::testing::PrintToString(system()) << "\n"
      << launched;
  EXPECT_FALSE(fs::exists(recordFile()));
  const ToolOutcome ended = stop();
  EXPECT_EQ(ended.status, 0) << ended.output << ended.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, DesktopKilledAtAMoment,
    ::testing::Values(
        Moment{"OnAtTheFirstRecord", false, [](auto& test) { return test.recordWritten(); }},
        Moment{"OnOnceTheWallpaperIsSet", false, [](auto& test) { return test.wallpaperSet(); }},
        Moment{"OnOnceBannersAreOff", false, [](auto& test) { return test.bannersOff(); }},
        Moment{"OnOnceMuted", false, [](auto& test) { return test.muted(); }},
        Moment{"OnOnceCovered", false, [](auto& test) { return test.covered(); }},
        Moment{"OffOnceTheWallpaperIsBack", true, [](auto& test) { return test.wallpaperBack(); }},
        Moment{"OffOnceBannersAreOn", true, [](auto& test) { return test.bannersOn(); }},
        Moment{"OffOnceTheWindowsShow", true, [](auto& test) { return test.windowsShown(); }}),
    [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

// SIGTERM, SIGINT or SIGHUP while presentation mode is on: the program puts everything back,
// then ends.
class DesktopSignalledWhileOn : public DesktopPresentationRecord,
                                public ::testing::WithParamInterface<int> {};

TEST_P(DesktopSignalledWhileOn, PutsEverythingBackFirst) {
  startOtherApps();
  storeEveryEffect();
  const std::vector<std::string> before = system();
  start();
  say("wait 1\nclick switch presentation\nwait 2\n");
  ASSERT_NE(system(), before);
  ASSERT_TRUE(fs::exists(recordFile()));
  kill(GetParam());
  EXPECT_TRUE(desktop_.waitUntil([&] { return system() == before; }))
      << ::testing::PrintToString(system());
  EXPECT_FALSE(fs::exists(recordFile()));
}

INSTANTIATE_TEST_SUITE_P(Signals, DesktopSignalledWhileOn,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// Killed while the X server's screen saver is held off (no screen saver service answers): the
// next launch puts the timeout back, unless the user set one of their own since.
TEST_F(DesktopPresentationRecord,
       AKillWhileTheScreenSaverIsHeldOffIsPutBackUnlessTheUserChangedIt) {
  storeDefaults({{kUserdefaultsToggleKeepDisplayAwake, mac::Value(true)}});
  const fs::path hold = services_.folder() / "ScreenSaverHold.json";
  for (const int userTimeout : {0, 900}) {
    setScreenSaver(300);
    start();
    say("wait 1\nclick switch presentation\nwait 1\n");
    ASSERT_EQ(saverTimeout(), 0);
    ASSERT_TRUE(fs::exists(hold));
    kill(SIGKILL);
    if (userTimeout) setScreenSaver(userTimeout);

    const std::string launched = relaunch();
    EXPECT_EQ(saverTimeout(), userTimeout ? userTimeout : 300) << launched;
    EXPECT_THAT(launched, HasSubstr("Put back display sleep (allowed again)"));
    EXPECT_FALSE(fs::exists(hold));
    EXPECT_FALSE(fs::exists(recordFile())) << fileText(recordFile()) << launched;
    stop();
  }
}

// The X server drops the program's connection while presentation mode is on (xkill): what
// needs no display comes back at once; the windows it can no longer show stay in the record,
// and the next launch shows them.
TEST_F(DesktopPresentationRecord, ALostDisplayPutsBackWhatItCanAndTheNextLaunchTheRest) {
  startOtherApps();
  storeEveryEffect();
  const std::vector<std::string> before = system();
  start();
  say("wait 1\nclick switch presentation\nwait 2\n");
  ASSERT_TRUE(desktop_.waitUntil([&] { return !covers().empty(); }));
  std::string appWindow;
  for (const std::string& window : clients()) {
    if (windowProperty(window, "WM_CLASS").find("\"Stagecurtain\"") != std::string::npos)
      appWindow = window;
  }
  ASSERT_FALSE(appWindow.empty());
  ASSERT_EQ(runTool({"xkill", "-id", appWindow}, {{"DISPLAY", desktop_.display()}}).status, 0);
  const ToolOutcome ended = stop();
  EXPECT_THAT(ended.errors, HasSubstr("the X server went away"));
  EXPECT_EQ(sinkMute(), "Mute: no");
  EXPECT_EQ(setting("org.gnome.desktop.notifications", "show-banners"), "true");
  EXPECT_EQ(setting("org.gnome.desktop.background", "picture-uri"), "'file://" + lake_ + "'");
  EXPECT_EQ(minimised("XTerm"), std::vector<bool>{true});
  EXPECT_THAT(fileText(recordFile()), HasSubstr("<key>hiddenApps</key>"));
  EXPECT_THAT(fileText(recordFile()), ::testing::Not(HasSubstr("<key>speaker</key>")));

  const std::string launched = relaunch();
  EXPECT_THAT(launched, HasSubstr("Put back 2 hidden apps"));
  EXPECT_TRUE(desktop_.waitUntil([&] { return system() == before; }))
      << ::testing::PrintToString(system());
  EXPECT_FALSE(fs::exists(recordFile()));
}

}  // namespace
