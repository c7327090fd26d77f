#include "console/desktop/desktop_driver.h"

#include <cairo.h>

#include <algorithm>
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
#include "console/refusals.h"
#include "console/state_path.h"
#include "console/state_phrases.h"
#include "console/us_keyboard.h"
#include "console/view_lookup.h"
#include "console/words.h"
#include "platform/carbon_keys.h"
#include "platform/desktop/app_paths.h"
#include "platform/desktop/host.h"
#include "platform/desktop/services/status_notifier.h"
#include "platform/desktop/x11/app_windows.h"
#include "platform/desktop/x11/application_state.h"
#include "platform/desktop/x11/choice_window.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/file_panel.h"
#include "platform/desktop/x11/status_items.h"
#include "platform/desktop/x11/user_input.h"
#include "platform/event_modifier_flags.h"
#include "platform/model/host_contract.h"
#include "platform/model/keyboard_vocabulary.h"
#include "platform/screen.h"
#include "render/image_file.h"

using namespace mac;

namespace {

using Duration = std::chrono::steady_clock::duration;
// How long a window the app opens may take to be on screen (the window manager shows it).
constexpr auto kShowTime = std::chrono::seconds(3);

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

// The app gets SETTLETIME to take in what the server sends it after a synthetic action.
void settle(Duration settleTime) {
  desktop::waitForTheServer();
  runFor(settleTime);
}

void click(x11::Point where, Duration settleTime,
           x11::MouseButton button = x11::MouseButton::Left) {
  if (!desktop::clickAt(where, button)) throw CommandError("the X server took no click");
  settle(settleTime);
}

// The mouse button goes down, or up, where the pointer is moved to.
void pressMouse(x11::Point where, bool down, Duration settleTime) {
  if (!desktop::pressMouseAt(where, down)) throw CommandError("the X server took no mouse button");
  settle(settleTime);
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
void clickOnNotifierPanel(const std::string& busName, x11::MouseButton button,
                          Duration settleTime) {
  const x11::Rect first = desktop::firstMonitor();
  std::string message;
  const auto click = button == x11::MouseButton::Right ? desktop::services::NotifierClick::Context
                                                       : desktop::services::NotifierClick::Primary;
  const x11::Point icon{first.x + first.width - 12, first.y + 12};
  // The pointer is where the user clicks the panel's icon.
  desktop::movePointerTo(icon);
  desktop::waitForTheServer();
  // The panel tells the item where in the server's pixels.
  const int scale = desktop::displayScale();
  if (!desktop::services::clickStatusNotifierItem(busName, click, int(icon.x) * scale,
                                                  int(icon.y) * scale, message))
    throw CommandError("the panel's click did not reach the status item: " + message);
  runFor(settleTime);
}

void clickStatus(x11::MouseButton button, Duration settleTime) {
  auto item = desktop::appStatusItem();
  if (!item || !item->button()) throw CommandError("the app has no status item");
  const bool wasShown = popoverShown();
  if (auto busName = desktop::statusNotifierName(*item->button())) {
    clickOnNotifierPanel(*busName, button, settleTime);
  } else {
    auto frame = desktop::statusButtonFrame(*item->button());
    if (!frame) throw CommandError("the status item is not on screen");
    click(centre(*frame), settleTime, button);
  }
  runUntil([wasShown] { return popoverShown() != wasShown && desktop::popoverFrame(); },
           std::chrono::seconds(2));
}

// Where the switch of that tag is on screen.
x11::Point switchOnScreen(std::int64_t tag) {
  auto button = shownSwitch(tag);
  if (!button) throw popoverNotOpen();
  auto where = centreOnScreen(*button, desktop::popoverFrame());
  if (!where) throw CommandError("the popover is not on screen");
  return *where;
}

void chooseMenuItem(const std::string& title, Duration settleTime) {
  std::vector<std::string> titles;
  for (const auto& item : desktop::shownMenuItems()) {
    if (item.title == title) {
      click(centre(item.frame), settleTime);
      return;
    }
    titles.push_back(item.title);
  }
  if (titles.empty()) throw noMenuOnScreen();
  throw noMenuItem(title, titles);
}

const desktop::ChoiceWindow* shownChoice(desktop::ChoiceLayout layout) {
  const desktop::ChoiceWindow* shown = desktop::shownChoiceWindow();
  return shown && shown->layout == layout ? shown : nullptr;
}

void closeMenu(Duration settleTime) {
  if (!shownChoice(desktop::ChoiceLayout::Menu)) throw noMenuOnScreen();
  click(somewhereElse(), settleTime);
}

void pressAlertOk(Duration settleTime) {
  const desktop::ChoiceWindow* shown = shownChoice(desktop::ChoiceLayout::Alert);
  if (!shown) throw noAlertOnScreen();
  // The window manager may not have shown it yet.
  runUntil([shown] { return desktop::choiceFrameOnScreen(*shown, 0).has_value(); }, kShowTime);
  auto frame = desktop::choiceFrameOnScreen(*shown, 0);
  if (!frame) throw CommandError("the alert is not on screen");
  click(centre(*frame), settleTime);
}

void typeKey(std::uint16_t macKeyCode, std::uint32_t carbonModifiers, const std::string& name) {
  if (!desktop::typeKeyCombination(macKeyCode, carbonModifiers))
    throw CommandError("the keyboard has no key " + name);
}

// What the X server carries out itself with control and option (Ctrl+Alt) held: F1…F12
// switch to a text console, keypad plus and minus change the video mode. No client sees them.
bool keptByTheServer(const model::KeyStroke& stroke) {
  constexpr NSEventModifierFlags kControlOption =
      NSEventModifierFlagControl | NSEventModifierFlagOption;
  constexpr std::uint32_t kKept[] = {kVK_F1,
                                     kVK_F2,
                                     kVK_F3,
                                     kVK_F4,
                                     kVK_F5,
                                     kVK_F6,
                                     kVK_F7,
                                     kVK_F8,
                                     kVK_F9,
                                     kVK_F10,
                                     kVK_F11,
                                     kVK_F12,
                                     kVK_ANSI_KeypadPlus,
                                     kVK_ANSI_KeypadMinus};
  return (stroke.modifierFlags & kControlOption) == kControlOption &&
         std::find(std::begin(kKept), std::end(kKept), stroke.keyCode) != std::end(kKept);
}

// COMBO in the keyboard vocabulary the simulated Mac takes, pressed on the real keyboard.
void pressKey(const std::string& combo, Duration settleTime) {
  std::string error;
  const auto stroke = model::parseKeyStroke(combo, error);
  if (!stroke) throw CommandError(error);
  if (keptByTheServer(*stroke))
    throw CommandError("the X server keeps " + combo + " for itself: no app receives it");
  std::uint32_t modifiers = model::carbonModifiers(stroke->modifierFlags);
  if (stroke->modifierFlags & NSEventModifierFlagCapsLock) modifiers |= alphaLock;
  typeKey(stroke->keyCode, modifiers, combo);
  settle(settleTime);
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

void clickPreferencesControl(const char* identifier, const std::string& what, Duration settleTime) {
  click(preferencesControl(identifier, what), settleTime);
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
  if (!shown) throw noFilePanelOnScreen();
  runUntil(
      [shown] {
        return desktop::filePanelPartOnScreen(*shown, desktop::FilePanelPart::Field).has_value();
      },
      kShowTime);
  if (!desktop::filePanelPartOnScreen(*shown, desktop::FilePanelPart::Field))
    throw CommandError("the file panel is not on screen");
  return *shown;
}

void clickFilePanel(const desktop::FilePanel& shown, desktop::FilePanelPart part,
                    Duration settleTime) {
  auto frame = desktop::filePanelPartOnScreen(shown, part);
  if (!frame) throw CommandError("the file panel is not on screen");
  click(centre(*frame), settleTime);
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
void chooseInFilePanel(const std::string& path, Duration settleTime) {
  std::vector<UsKeystroke> keys;
  for (char character : path) {
    auto key = usKeystrokeFor(character);
    if (!key) throw CommandError("the US keyboard cannot type " + quotedText(path));
    keys.push_back(*key);
  }
  const desktop::FilePanel& shown = filePanelOnScreen();
  clickFilePanel(shown, desktop::FilePanelPart::Field, settleTime);
  for (std::size_t typed = shown.path.size(); typed > 0; --typed) typeKey(kVK_Delete, 0, "delete");
  for (const UsKeystroke& key : keys) {
    auto code = desktop::keyTypingCharacter(key.key);
    if (!code) throw CommandError("the US keyboard cannot type " + quotedText(path));
    typeKey(*code, key.shift ? shiftKey : 0, {key.key});
  }
  desktop::waitForTheServer();
  runUntil([&] { return shown.path == path; }, kShowTime);
  if (shown.path != path)
    throw CommandError("the file panel's field shows " + quotedText(shown.path) + ", not the path");
  clickFilePanel(shown, desktop::FilePanelPart::Prompt, settleTime);
  // A panel that stays says why in its note at once; one that takes the click may hear of it
  // only after the window manager (xfwm4 passes the click on to the window it focuses).
  if (!waitUntilPanelGone(shown))
    throw CommandError(shown.note.empty() ? "the file panel did not take the click" : shown.note);
}

void cancelFilePanel(Duration settleTime) {
  const desktop::FilePanel& shown = filePanelOnScreen();
  clickFilePanel(shown, desktop::FilePanelPart::Cancel, settleTime);
  runUntil([&shown] { return desktop::shownFilePanel() != &shown; }, kShowTime);
  if (desktop::shownFilePanel() == &shown)
    throw CommandError("the file panel did not take the click");
}

void screenshot(ConsoleOutput& out, const std::string& path, std::size_t screen) {
  auto monitors = NSScreen::screens();
  if (screen >= monitors.size()) throw CommandError("there is no screen " + std::to_string(screen));
  cairo_surface_t* image = desktop::screenPixels(monitors[screen]->frame());
  if (!image) throw CommandError("the X server gave no picture of the screen");
  const bool written = render::writePng(image, path);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  cairo_surface_destroy(image);
  if (!written) throw CommandError("cannot write " + path);
  out.say("screenshot of screen " + std::to_string(screen) + ": " + std::to_string(width) + " × " +
          std::to_string(height) + " pixels in " + path);
}

}  // namespace

namespace {
// The one thing every `sim …` command says here.
constexpr const char* kNoSimulatedMac = "there is no simulated Mac on the desktop";
}  // namespace

DesktopDriver::DesktopDriver(Settings settings) : settings_(settings) {}

void DesktopDriver::clickStatusItem(MouseButton button) {
  clickStatus(button == MouseButton::right ? x11::MouseButton::Right : x11::MouseButton::Left,
              settings_.settleTime);
}

void DesktopDriver::chooseMenuItem(const std::string& title) {
  ::chooseMenuItem(title, settings_.settleTime);
}

void DesktopDriver::closeMenu() {
  ::closeMenu(settings_.settleTime);
}

void DesktopDriver::clickOutside() {
  click(somewhereElse(), settings_.settleTime);
}

void DesktopDriver::useSwitch(std::int64_t tag, SwitchAction action) {
  const x11::Point where = switchOnScreen(tag);
  if (action == SwitchAction::click) {
    click(where, settings_.settleTime);
  } else {
    pressMouse(where, action == SwitchAction::press, settings_.settleTime);
  }
}

void DesktopDriver::pressAlertOk() {
  ::pressAlertOk(settings_.settleTime);
}

void DesktopDriver::pressKey(const std::string& combo, ConsoleOutput&) {
  ::pressKey(combo, settings_.settleTime);
}

void DesktopDriver::clickShortcutButton(preferences_window::ShortcutRow row,
                                        PreferencesButton button) {
  using namespace preferences_window;
  const RowControls& controls = controlsOf(row);
  if (button == PreferencesButton::clear) {
    clickPreferencesControl(controls.clear, "Clear button of the " + std::string(controls.name),
                            settings_.settleTime);
    return;
  }
  clickPreferencesControl(controls.record, "Record button of the " + std::string(controls.name),
                          settings_.settleTime);
  // The keys typed next are the shortcut only once the row captures.
  runUntil([] { return preferencesWindowState(keyPreferencesWindow())["recording"] == true; },
           kShowTime);
}

void DesktopDriver::clickLaunchAtLogin() {
  clickPreferencesControl(preferences_window::kLaunchAtLoginCheckbox, "launch-at-login checkbox",
                          settings_.settleTime);
}

void DesktopDriver::clickStartOnMirrorOrShare() {
  clickPreferencesControl(preferences_window::kStartOnMirrorOrShareCheckbox,
                          "mirrored-or-shared checkbox", settings_.settleTime);
}

void DesktopDriver::clickChangeWallpaper() {
  clickPreferencesControl(preferences_window::kChangeWallpaperButton, "change-wallpaper button",
                          settings_.settleTime);
}

void DesktopDriver::closePreferences() {
  ::closePreferences();
}

void DesktopDriver::chooseInFilePanel(const std::string& path) {
  ::chooseInFilePanel(path, settings_.settleTime);
}

void DesktopDriver::cancelFilePanel() {
  ::cancelFilePanel(settings_.settleTime);
}

void DesktopDriver::wait(double seconds) {
  runFor(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)));
}

void DesktopDriver::lookBeforeLaunch() {
  nlohmann::json before = desktopState(started_);
  before["app"] = {{"running", false}};
  narrator_.changesSince(std::move(before));
}

void DesktopDriver::startApp() {}

void DesktopDriver::launchApp() {
  throw CommandError(appRunning() ? "the app is running; on the desktop it ends with the program, "
                                    "so start the program again to launch it"
                                  : "the app quit; on the desktop it ends with the program, so "
                                    "start the program again to launch it");
}

DefaultsDomain DesktopDriver::defaultsDomain() {
  return {model::hostContract().appDefaultsStore(), desktop::appPaths().bundle};
}

nlohmann::json DesktopDriver::state() {
  return desktopState(started_);
}

void DesktopDriver::screenshot(const std::string& path, std::size_t screen, ConsoleOutput& out) {
  ::screenshot(out, path, screen);
}

void DesktopDriver::changeWorld(const std::vector<std::string>&, const std::vector<std::string>&,
                                ConsoleOutput&) {
  throw CommandError(kNoSimulatedMac);
}

std::vector<std::string> DesktopDriver::menuTitles() {
  std::vector<std::string> titles;
  for (const auto& item : desktop::shownMenuItems()) titles.push_back(item.title);
  return titles;
}

bool DesktopDriver::appRunning() {
  return !desktop::applicationTerminating();
}

void DesktopDriver::noteAppLine(std::string line) {
  pending_.push_back({Happening::Kind::appLine, std::move(line)});
}

void DesktopDriver::noteOtherAppEvent(std::string_view event,
                                      const std::optional<std::string>& subject) {
  pending_.push_back({Happening::Kind::change, otherAppEventWords(event, subject)});
}

std::vector<HostDriver::Happening> DesktopDriver::takeWhatHappened() {
  std::vector<Happening> happenings = std::exchange(pending_, {});
  for (std::string& change : narrator_.changesSince(desktopState(started_)))
    happenings.push_back({Happening::Kind::change, std::move(change)});
  return happenings;
}
