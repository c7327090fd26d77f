#include "console/desktop/desktop_driver.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "console/command_error.h"
#include "console/command_help.h"
#include "console/common_arguments.h"
#include "console/defaults_commands.h"
#include "console/desktop/desktop_state.h"
#include "console/desktop/desktop_views.h"
#include "console/preferences_controls.h"
#include "console/preferences_state.h"
#include "console/state_path.h"
#include "console/us_keyboard.h"
#include "console/view_lookup.h"
#include "console/words.h"
#include "platform/desktop/app_paths.h"
#include "platform/desktop/app_windows.h"
#include "platform/desktop/choice_window.h"
#include "platform/desktop/drawn_window.h"
#include "platform/desktop/file_panel.h"
#include "platform/desktop/host.h"
#include "platform/desktop/services/status_notifier.h"
#include "platform/desktop/status_items.h"
#include "platform/desktop/x11/display_scale.h"
#include "platform/desktop/x11/key_map.h"
#include "platform/desktop/x11/screenshot.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "platform/model/user_defaults.h"
#include "platform/screen.h"
#include "render/image_file.h"

// Last: its macros (None, Bool...) would clash with the seam's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

using namespace mac;

namespace {

using Context = DesktopContext;
using Table = BasicCommandTable<DesktopContext>;

// How long the app gets to take in what the server sends it after a synthetic action: the
// console's setting, the same for every command of the process.
std::chrono::steady_clock::duration settleTime = DesktopConsole::Settings{}.settleTime;
// How long a window the app opens may take to be on screen (the window manager shows it).
constexpr auto kShowTime = std::chrono::seconds(3);
// Carbon's shift key, as a key combination holds it.
constexpr std::uint32_t kShiftKey = 1 << 9;

x11::Connection& connection() {
  return desktop::Host::current().connection();
}

// Lets real time pass with the app's loop running.
void runFor(std::chrono::steady_clock::duration duration) {
  const auto until = std::chrono::steady_clock::now() + duration;
  desktop::runLoopUntil([] { return false; }, until);
}

// Runs the loop until DONE or the time is up.
void runUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  desktop::runLoopUntil(done, until);
}

x11::Point centre(const x11::Rect& rect) {
  return {std::floor(rect.x + rect.width / 2), std::floor(rect.y + rect.height / 2)};
}

void settle() {
  x11::sync(connection());
  runFor(settleTime);
}

void click(x11::Point where, x11::MouseButton button = x11::MouseButton::Left) {
  if (!x11::clickAt(connection(), where, button)) throw CommandError("the X server took no click");
  settle();
}

// The mouse button goes down, or up, where the pointer is moved to.
void pressMouse(x11::Point where, bool down) {
  if (!x11::movePointer(connection(), where) ||
      !x11::pressMouseButton(connection(), x11::MouseButton::Left, down))
    throw CommandError("the X server took no mouse button");
  settle();
}

// The bottom left of the first monitor: far from the status item and what opens under it.
x11::Point somewhereElse() {
  const x11::Rect first = desktop::firstMonitor();
  return {first.x + 20, first.y + first.height - 20};
}

bool popoverShown() {
  return desktop::appPopover() && desktop::appPopover()->isShown();
}

// On a panel of StatusNotifierItems the icon is the panel's, not an X window of ours: the click
// is what the panel sends the item when the user clicks it, at the first monitor's top right.
void clickOnNotifierPanel(const std::string& busName, x11::MouseButton button) {
  const x11::Rect first = desktop::firstMonitor();
  std::string message;
  const auto click = button == x11::MouseButton::Right ? desktop::services::NotifierClick::Context
                                                       : desktop::services::NotifierClick::Primary;
  const x11::Point icon{first.x + first.width - 12, first.y + 12};
  // The pointer is where the user clicks the panel's icon.
  x11::movePointer(connection(), icon);
  x11::sync(connection());
  // The panel tells the item where in the server's pixels.
  const int scale = connection().scale;
  if (!desktop::services::clickStatusNotifierItem(busName, click, int(icon.x) * scale,
                                                  int(icon.y) * scale, message))
    throw CommandError("the panel's click did not reach the status item: " + message);
  runFor(settleTime);
}

void clickStatus(x11::MouseButton button) {
  auto item = desktop::appStatusItem();
  if (!item || !item->button()) throw CommandError("the app has no status item");
  const bool wasShown = popoverShown();
  if (auto busName = desktop::statusNotifierName(*item->button())) {
    clickOnNotifierPanel(*busName, button);
  } else {
    auto frame = desktop::statusButtonFrame(*item->button());
    if (!frame) throw CommandError("the status item is not on screen");
    click(centre(*frame), button);
  }
  runUntil([wasShown] { return popoverShown() != wasShown && desktop::popoverFrame(); },
           std::chrono::seconds(2));
}

// Where the switch of that tag is on screen.
x11::Point switchOnScreen(std::int64_t tag) {
  auto button = shownSwitch(tag);
  if (!button) throw CommandError("the popover is not open");
  auto where = centreOnScreen(*button, desktop::popoverFrame());
  if (!where) throw CommandError("the popover is not on screen");
  return *where;
}

void chooseMenuItem(const std::string& title) {
  for (const auto& item : desktop::shownMenuItems()) {
    if (item.title == title) {
      click(centre(item.frame));
      return;
    }
  }
  throw CommandError("no menu item \"" + title + "\" on screen");
}

const desktop::ChoiceWindow* shownChoice(desktop::ChoiceLayout layout) {
  const desktop::ChoiceWindow* shown = desktop::shownChoiceWindow();
  return shown && shown->layout == layout ? shown : nullptr;
}

void closeMenu() {
  if (!shownChoice(desktop::ChoiceLayout::Menu)) throw CommandError("no menu is on screen");
  click(somewhereElse());
}

void pressAlertOk() {
  const desktop::ChoiceWindow* shown = shownChoice(desktop::ChoiceLayout::Alert);
  if (!shown) throw CommandError("no alert on screen");
  // The window manager may not have shown it yet.
  runUntil([shown] { return desktop::choiceFrameOnScreen(*shown, 0).has_value(); }, kShowTime);
  auto frame = desktop::choiceFrameOnScreen(*shown, 0);
  if (!frame) throw CommandError("the alert is not on screen");
  click(centre(*frame));
}

// A key name as the keyboard vocabulary has it: X's key symbol names, any case.
unsigned long keysymNamed(const std::string& name) {
  const std::string tries[] = {name, std::string(1, char(std::toupper(name[0]))) + name.substr(1)};
  for (const auto& attempt : tries) {
    if (KeySym symbol = XStringToKeysym(attempt.c_str()); symbol != NoSymbol) return symbol;
  }
  if (name == ",") return XStringToKeysym("comma");
  return NoSymbol;
}

void typeKey(unsigned long keysym, std::uint32_t modifiers, const std::string& name) {
  auto code = keysym == NoSymbol ? std::nullopt : x11::macKeyCodeForKeysym(keysym);
  if (!code) throw CommandError("unknown key " + name);
  if (!x11::typeKeyCombination(connection(), *code, modifiers))
    throw CommandError("the keyboard has no key " + name);
}

void pressKey(const std::string& combo) {
  std::uint32_t modifiers = 0;
  std::string rest = combo;
  static constexpr std::pair<const char*, std::uint32_t> kModifiers[] = {{"cmd", 1 << 8},
                                                                         {"shift", kShiftKey},
                                                                         {"caps", 1 << 10},
                                                                         {"opt", 1 << 11},
                                                                         {"ctrl", 1 << 12}};
  for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus > 0;) {
    const std::string name = rest.substr(0, plus);
    bool known = false;
    for (const auto& [modifier, bit] : kModifiers) {
      if (name == modifier) modifiers |= bit, known = true;
    }
    if (!known) throw CommandError("unknown modifier " + name);
    rest = rest.substr(plus + 1);
  }
  typeKey(rest.empty() ? NoSymbol : keysymNamed(rest), modifiers, rest);
  settle();
}

// The preferences window's control of that identifier, where it is on screen.
x11::Point preferencesControl(const char* identifier, const std::string& what) {
  auto window = keyPreferencesWindow();
  if (!window) throw CommandError("the preferences window is not the key window");
  auto control = viewWithIdentifier(window->contentView(), identifier);
  if (!control) throw CommandError("the preferences window has no " + what);
  if (hiddenOnScreen(*control)) throw CommandError("the " + what + " is hidden");
  runUntil([&window] { return desktop::windowFrameOnScreen(*window).has_value(); }, kShowTime);
  auto where = centreOnScreen(*control, desktop::windowFrameOnScreen(*window));
  if (!where) throw CommandError("the preferences window is not on screen");
  return *where;
}

void clickPreferencesControl(const char* identifier, const std::string& what) {
  click(preferencesControl(identifier, what));
}

void closePreferences() {
  auto window = keyPreferencesWindow();
  if (!window || !desktop::askWindowManagerToClose(*window))
    throw CommandError("the preferences window is not on screen");
  runUntil([&window] { return !window->isVisible(); }, kShowTime);
  if (window->isVisible()) throw CommandError("the window manager did not close the window");
}

// The file panel on screen, once the window manager shows it.
const desktop::FilePanel& filePanelOnScreen() {
  const desktop::FilePanel* shown = desktop::shownFilePanel();
  if (!shown) throw CommandError("no file panel is on screen");
  runUntil(
      [shown] {
        return desktop::filePanelPartOnScreen(*shown, desktop::FilePanelPart::Field).has_value();
      },
      kShowTime);
  if (!desktop::filePanelPartOnScreen(*shown, desktop::FilePanelPart::Field))
    throw CommandError("the file panel is not on screen");
  return *shown;
}

void clickFilePanel(const desktop::FilePanel& shown, desktop::FilePanelPart part) {
  auto frame = desktop::filePanelPartOnScreen(shown, part);
  if (!frame) throw CommandError("the file panel is not on screen");
  click(centre(*frame));
}

// Whether the panel SHOWN goes once a click it takes reaches it; a panel that refuses the
// choice stays, and says why in its note (empty until then: typing clears it).
bool waitUntilPanelGone(const desktop::FilePanel& shown) {
  // Once gone, the panel is no longer there to read.
  runUntil([&shown] { return desktop::shownFilePanel() != &shown || !shown.note.empty(); },
           kShowTime);
  return desktop::shownFilePanel() != &shown;
}

// Types PATH into the panel's field, key by key on the US keyboard, over what it held, and
// presses the panel's prompt button.
void chooseInFilePanel(const std::string& path) {
  std::vector<UsKeystroke> keys;
  for (char character : path) {
    auto key = usKeystrokeFor(character);
    if (!key) throw CommandError("the US keyboard cannot type " + quotedText(path));
    keys.push_back(*key);
  }
  const desktop::FilePanel& shown = filePanelOnScreen();
  clickFilePanel(shown, desktop::FilePanelPart::Field);
  for (std::size_t typed = shown.path.size(); typed > 0; --typed)
    typeKey(XK_BackSpace, 0, "BackSpace");
  for (const UsKeystroke& key : keys)
    typeKey(static_cast<unsigned char>(key.key), key.shift ? kShiftKey : 0, {key.key});
  x11::sync(connection());
  runUntil([&] { return shown.path == path; }, kShowTime);
  if (shown.path != path)
    throw CommandError("the file panel's field shows " + quotedText(shown.path) + ", not the path");
  clickFilePanel(shown, desktop::FilePanelPart::Prompt);
  // A panel that stays says why in its note at once; one that takes the click may hear of it
  // only after the window manager (xfwm4 passes the click on to the window it focuses).
  if (!waitUntilPanelGone(shown))
    throw CommandError(shown.note.empty() ? "the file panel did not take the click" : shown.note);
}

void cancelFilePanel() {
  const desktop::FilePanel& shown = filePanelOnScreen();
  clickFilePanel(shown, desktop::FilePanelPart::Cancel);
  runUntil([&shown] { return desktop::shownFilePanel() != &shown; }, kShowTime);
  if (desktop::shownFilePanel() == &shown)
    throw CommandError("the file panel did not take the click");
}

void waitSeconds(const std::string& seconds) {
  runFor(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(parseSeconds(seconds))));
}

DefaultsDomain appDomain() {
  return {model::appDefaultsStore(), desktop::appPaths().bundle};
}

void showState(Context& context, const Words& arguments) {
  printState(context.out, desktopState(context.started), arguments, false);
}

void screenshot(Context& context, const std::string& path, std::size_t screen) {
  auto monitors = NSScreen::screens();
  if (screen >= monitors.size()) throw CommandError("there is no screen " + std::to_string(screen));
  // Every pixel of it, as the Mac's screenshots are at the screen's backing scale.
  const x11::Rect frame = x11::inPixels(connection(), desktop::toX(monitors[screen]->frame()));
  cairo_surface_t* image = x11::captureScreen(connection(), frame);
  if (!image) throw CommandError("the X server gave no picture of the screen");
  const bool written = render::writePng(image, path);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  cairo_surface_destroy(image);
  if (!written) throw CommandError("cannot write " + path);
  context.out.say("screenshot of screen " + std::to_string(screen) + ": " + std::to_string(width) +
                  " × " + std::to_string(height) + " pixels in " + path);
}

void addMouseAndWindowCommands(Table& table) {
  const std::string switches =
      "S is presentation, desktop-icons, dnd, hide-apps, speaker, wallpaper, awake or its tag "
      "(99, 11, 22, 33, 44, 55, 66)";
  table.add({"click status", "left click on the status item", exactly(0),
             [](Context&, const Words&) { clickStatus(x11::MouseButton::Left); }});
  table.add({"rclick status", "right click on the status item", exactly(0),
             [](Context&, const Words&) { clickStatus(x11::MouseButton::Right); }});
  table.add({"menu TITLE", "choose the item TITLE of the menu on screen, e.g. menu Preferences",
             atLeast(1), [](Context&, const Words& args) { chooseMenuItem(joinWords(args)); }});
  table.add({"menu close", "dismiss the menu on screen without choosing", exactly(0),
             [](Context&, const Words&) { closeMenu(); }});
  table.add({"click outside", "click somewhere else on the screen", exactly(0),
             [](Context&, const Words&) { click(somewhereElse()); }});
  table.add({"click switch S", "mouse down and up on a popover switch; " + switches, exactly(1),
             [](Context&, const Words& args) { click(switchOnScreen(parseSwitch(args[0]))); }});
  table.add({"press switch S", "mouse down on a popover switch", exactly(1),
             [](Context&, const Words& args) {
               pressMouse(switchOnScreen(parseSwitch(args[0])), true);
             }});
  table.add({"release switch S", "mouse up on a popover switch", exactly(1),
             [](Context&, const Words& args) {
               pressMouse(switchOnScreen(parseSwitch(args[0])), false);
             }});
  table.add({"alert ok", "press OK on the alert on screen", exactly(0),
             [](Context&, const Words&) { pressAlertOk(); }});
}

void addKeyboardCommands(Table& table) {
  table.add({"key COMBO",
             "press and release a key with modifiers held, e.g. key ctrl+cmd+p; modifiers ctrl, "
             "opt, shift, cmd, caps",
             exactly(1), [](Context&, const Words& args) { pressKey(args[0]); }});
}

void addPreferencesCommands(Table& table) {
  using namespace preferences_window;
  table.add(
      {"pref record toggle|mute", "the Record button of a shortcut row", exactly(1),
       [](Context&, const Words& args) {
         const RowControls& row = controlsOf(parseShortcutRow(args[0]));
         clickPreferencesControl(row.record, "Record button of the " + std::string(row.name));
         // The keys typed next are the shortcut only once the row captures.
         runUntil(
             [] { return preferencesWindowState(keyPreferencesWindow())["recording"] == true; },
             kShowTime);
       }});
  table.add({"pref clear toggle|mute", "the Clear button of a shortcut row", exactly(1),
             [](Context&, const Words& args) {
               const RowControls& row = controlsOf(parseShortcutRow(args[0]));
               clickPreferencesControl(row.clear, "Clear button of the " + std::string(row.name));
             }});
  table.add(
      {"pref login", "click the launch-at-login checkbox", exactly(0), [](Context&, const Words&) {
         clickPreferencesControl(kLaunchAtLoginCheckbox, "launch-at-login checkbox");
       }});
  table.add({"pref mirror-share",
             "click the checkbox that starts presentation mode when the screen is mirrored or "
             "shared",
             exactly(0), [](Context&, const Words&) {
               clickPreferencesControl(kStartOnMirrorOrShareCheckbox,
                                       "mirrored-or-shared checkbox");
             }});
  table.add({"pref wallpaper", "click the change-wallpaper button (opens the file panel)",
             exactly(0), [](Context&, const Words&) {
               clickPreferencesControl(kChangeWallpaperButton, "change-wallpaper button");
             }});
  table.add({"pref close", "close the preferences window", exactly(0),
             [](Context&, const Words&) { closePreferences(); }});
  table.add({"panel choose PATH",
             "type PATH into the file panel on screen and press its prompt button", exactly(1),
             [](Context&, const Words& args) { chooseInFilePanel(args[0]); }});
  table.add({"panel cancel", "cancel the file panel on screen", exactly(0),
             [](Context&, const Words&) { cancelFilePanel(); }});
}

void addTimeAppAndSettingsCommands(Table& table) {
  table.add({"wait SECONDS", "let that much real time pass (decimals allowed)", exactly(1),
             [](Context&, const Words& args) { waitSeconds(args[0]); }});
  table.add({"launch", "start the app again after it quit", exactly(0), [](Context&, const Words&) {
               throw CommandError(
                   "the app is running; on the desktop it ends with the program, so start the "
                   "program again to launch it");
             }});
  table.add({"defaults read [KEY]", "the app's user defaults, or one of them", between(0, 1),
             [](Context& context, const Words& args) {
               readDefaults(appDomain(), context.out,
                            args.empty() ? std::nullopt : std::optional(args[0]));
             }});
  table.add({"defaults write KEY -TYPE VALUE",
             "set a default: -bool true|false, -string TEXT, -int N, -float X, -array N N …",
             atLeast(2), [](Context& context, const Words& args) {
               const Words typeAndValues(args.begin() + 1, args.end());
               writeDefault(appDomain(), context.out, args[0],
                            defaultsValueFromWords(typeAndValues));
             }});
  table.add({"defaults delete KEY", "remove a default", exactly(1),
             [](Context& context, const Words& args) {
               deleteDefault(appDomain(), context.out, args[0]);
             }});
  table.add({"state [--pretty] [PATH]",
             "what the desktop shows as one line of JSON, or the part at PATH (keys and list "
             "indices joined by dots, e.g. audio.devices.0); --pretty indents it over several "
             "lines",
             between(0, 2), showState});
  table.add({"screenshot FILE [SCREEN]",
             "a PNG of what screen SCREEN (default 0) shows, at its size in pixels", between(1, 2),
             [](Context& context, const Words& args) {
               screenshot(context, args[0], args.size() > 1 ? parseIndex(args[1]) : 0);
             }});
  table.add({"help [COMMAND]",
             "this list, or the commands that begin with COMMAND (e.g. help pref)", atLeast(0),
             [](Context& context, const Words& args) {
               for (const std::string& line : helpFor(context.commands, args))
                 context.out.say(line);
             }});
  table.add({"exit", "end the console", exactly(0),
             [](Context& context, const Words&) { context.exitRequested = true; }});
  table.add({"sim …", "(the simulated Mac's commands: there is none on the desktop)", atLeast(0),
             [](Context&, const Words&) {
               throw CommandError("there is no simulated Mac on the desktop");
             }});
}

}  // namespace

DesktopConsole::DesktopConsole(std::ostream& out, Settings settings) : out_(out) {
  settleTime = settings.settleTime;
  addMouseAndWindowCommands(commands_);
  addKeyboardCommands(commands_);
  addPreferencesCommands(commands_);
  addTimeAppAndSettingsCommands(commands_);
}

bool DesktopConsole::run(const std::string& line) {
  if (isBlankOrComment(line)) return true;
  // The first command looks at the desktop before it acts. One that runs inside another's modal
  // loop (a menu, an alert) tells first what the other did so far: the menu it showed is gone
  // once this one has chosen from it.
  if (running_ > 0 || !narrator_.hasLooked()) tellChanges();
  ++running_;
  DesktopContext context{out_, commands_, started_};
  bool succeeded = true;
  try {
    const auto match = commands_.find(splitWords(line));
    match.command->run(context, match.arguments);
  } catch (const CommandError& error) {
    out_.say(std::string("error: ") + error.what());
    succeeded = false;
  }
  --running_;
  tellChanges();
  if (context.exitRequested) done_ = true;
  return succeeded;
}

void DesktopConsole::tellChanges() {
  for (const std::string& change : narrator_.changesSince(desktopState(started_))) out_.say(change);
}
