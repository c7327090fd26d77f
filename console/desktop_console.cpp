/*
 * Carries out text commands by finding where the app's status item, popover, windows and menus are
 * on screen, sending synthetic X input there and running the app's loop so that it can react.
 * run() splits a line, picks the step for it, and turns a CommandError into a printed line and a
 * false result. The clicking steps look up their target afresh, work out its centre in X
 * coordinates and go through click(). The loop runs inside a command, so the app's state may have
 * changed by the time a step goes on.
 */
#include "console/desktop_console.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "console/command_error.h"
#include "console/switch_names.h"
#include "console/words.h"
#include "controls/c_toggle_button.h"
#include "platform/application.h"
#include "platform/desktop/app_windows.h"
#include "platform/desktop/choice_window.h"
#include "platform/desktop/drawn_window.h"
#include "platform/desktop/host.h"
#include "platform/desktop/status_items.h"
#include "platform/desktop/x11/key_map.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/screenshot.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "platform/event_modifier_flags.h"
#include "platform/view_controller.h"
#include "platform/window.h"

// Last: its macros (None, Bool...) would clash with the seam's names.
#include <X11/Xlib.h>

using namespace mac;

namespace {

// A switch by its word or its tag, as the console names them.
std::int64_t switchTag(const std::string& text) {
  for (const SwitchName& named : switchNames()) {
    if (named.word == text || std::to_string(named.tag) == text) return named.tag;
  }
  throw CommandError("unknown switch \"" + text + "\"");
}

// How long the app gets to take in what the server sends it after a synthetic action.
constexpr auto kSettleTime = std::chrono::milliseconds(300);

x11::Connection& connection() {
  return desktop::Host::current().connection();
}

// Lets real time pass with the app's loop running.
void runFor(std::chrono::steady_clock::duration duration) {
  const auto until = std::chrono::steady_clock::now() + duration;
  // The predicate is never true, so only the deadline ends the loop.
  desktop::runLoopUntil([] { return false; }, until);
}

// Runs the loop until DONE or the time is up.
void runUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  // Nothing tells the caller whether DONE came true or the time ran out, so callers look at the
  // state again afterwards.
  desktop::runLoopUntil(done, until);
}

x11::Point centre(const x11::Rect& rect) {
  // Rounded down to a whole pixel: a rect at 10, 4 of 25 by 24 gives 22, 16.
  return {std::floor(rect.x + rect.width / 2), std::floor(rect.y + rect.height / 2)};
}

// The order matters: sync returns once the server has handled the click, and only then does the
// settle time start, in which the app's loop takes in the resulting events. A modal loop opened by
// the click runs inside this call, so later commands may run before it returns.
void click(x11::Point where, x11::MouseButton button = x11::MouseButton::Left) {
  if (!x11::clickAt(connection(), where, button)) throw CommandError("the X server took no click");
  x11::sync(connection());
  runFor(kSettleTime);
}

// The popover switch of that tag, while the popover shows.
std::shared_ptr<CToggleButton> shownSwitch(std::int64_t tag) {
  NSPopover* popover = desktop::appPopover();
  // Null here means that no popover is showing, which clickSwitch reports as an error and
  // switchesState passes on as null.
  if (!popover || !popover->isShown() || !popover->contentViewController()) return nullptr;
  // Walks the view tree with an explicit stack; the cast gives null for views of other types, but
  // their subviews are still searched.
  std::vector<std::shared_ptr<NSView>> pending{popover->contentViewController()->view()};
  while (!pending.empty()) {
    auto view = pending.back();
    pending.pop_back();
    if (auto button = std::dynamic_pointer_cast<CToggleButton>(view);
        button && button->statetag == tag)
      return button;
    for (const auto& subview : view->subviews()) pending.push_back(subview);
  }
  return nullptr;
}

// Where the centre of a view is on the screen, in a window at WINDOW (X coordinates).
std::optional<x11::Point> centreOnScreen(const NSView& view, std::optional<x11::Rect> window) {
  if (!window) return std::nullopt;
  // The popover's views are in the Mac's coordinates, y up from each superview's bottom.
  double x = 0, yFromBottom = 0;
  const NSView* top = &view;
  // Adds up the origins of the view and its superviews, leaving out the topmost view's own; top
  // ends at that view and supplies the height for flipping y.
  for (const NSView* v = &view; v->superview(); v = v->superview().get()) {
    x += v->frame().origin.x;
    yFromBottom += v->frame().origin.y;
    top = v->superview().get();
  }
  const double height = top->frame().size.height;
  const NSSize size = view.frame().size;
  // For a window at 100, 50 whose top view is 300 high, a 60 by 20 view at 20, 40 gives x = 100 +
  // 20 + 30 = 150 and y = 50 + 300 - 40 - 10 = 300.
  return x11::Point{std::floor(window->x + x + size.width / 2),
                    std::floor(window->y + height - yFromBottom - size.height / 2)};
}

nlohmann::json switchesState() {
  nlohmann::json switches = nlohmann::json::object();
  for (const SwitchName& named : switchNames()) {
    auto button = shownSwitch(named.tag);
    // One switch without a view makes the whole result null, so a reader never gets a partial set.
    if (!button) return nullptr;
    switches[std::to_string(named.tag)] = button->isOn();
  }
  return switches;
}

// A key name as the keyboard vocabulary has it: X's key symbol names, any case.
unsigned long keysymNamed(const std::string& name) {
  // NAME must not be empty. The name as typed goes first, so that a stays a; then its first letter
  // is raised, so that return finds Return.
  const std::string tries[] = {name, std::string(1, char(std::toupper(name[0]))) + name.substr(1)};
  for (const auto& attempt : tries) {
    if (KeySym symbol = XStringToKeysym(attempt.c_str()); symbol != NoSymbol) return symbol;
  }
  if (name == ",") return XStringToKeysym("comma");
  return NoSymbol;
}

}  // namespace

bool DesktopConsole::run(const std::string& line) {
  if (isBlankOrComment(line)) return true;
  const auto words = splitWords(line);
  try {
    const std::string& command = words[0];
    // The count is checked only when a branch asks for a word: click alone is told it needs more
    // words, while click with an unknown word falls through to the last branch.
    auto argument = [&](std::size_t i) {
      if (words.size() <= i) throw CommandError("`" + command + "` needs more words");
      return words[i];
    };
    if (command == "exit") {
      done_ = true;
    } else if (command == "sim") {
      throw CommandError("there is no simulated Mac on the desktop");
    } else if (command == "click" && argument(1) == "status") {
      clickStatus(false);
    } else if (command == "rclick" && argument(1) == "status") {
      clickStatus(true);
    } else if (command == "click" && argument(1) == "outside") {
      clickOutside();
    } else if (command == "click" && argument(1) == "switch") {
      clickSwitch(argument(2));
    } else if (command == "menu") {
      // Taken from the raw line and not from the split words, so that spaces in a title survive:
      // in "menu Open It" the title starts at 0 + 5.
      chooseMenuItem(line.substr(line.find("menu") + 5));
    } else if (command == "pref" && argument(1) == "record") {
      const std::string row = argument(2);
      if (row != "toggle" && row != "mute")
        throw CommandError("the shortcut row is toggle or mute");
      clickPreferencesButton(row == "toggle" ? "btnRecordShortcutToggleApp"
                                             : "btnRecordShortcutMuteMic");
    } else if (command == "pref" && argument(1) == "login") {
      clickPreferencesButton("checkBoxLaunchAtLogin");
    } else if (command == "alert" && argument(1) == "ok") {
      pressAlertButton();
    } else if (command == "key") {
      pressKey(argument(1));
    } else if (command == "wait") {
      waitSeconds(argument(1));
    } else if (command == "state") {
      printState();
    } else if (command == "screenshot") {
      screenshot(argument(1));
    } else {
      throw CommandError("unknown command on the desktop: " + command);
    }
    return true;
  } catch (const CommandError& error) {
    // Errors go to the same stream as results, marked by #; the false result is what makes
    // CommandReader note a failure for the exit status.
    out_ << "# error: " << error.what() << std::endl;
    return false;
  }
}

void DesktopConsole::clickStatus(bool right) {
  auto item = desktop::appStatusItem();
  if (!item || !item->button()) throw CommandError("the app has no status item");
  auto frame = desktop::statusButtonFrame(*item->button());
  if (!frame) throw CommandError("the status item is not on screen");
  const bool wasShown = desktop::appPopover() && desktop::appPopover()->isShown();
  click(centre(*frame), right ? x11::MouseButton::Right : x11::MouseButton::Left);
  // Waits for the popover to flip and to have a frame, which clickSwitch needs for aiming. A click
  // that does not bring this about uses up the two seconds and is no error.
  runUntil(
      [wasShown] {
        return desktop::appPopover() && desktop::appPopover()->isShown() != wasShown &&
               desktop::popoverFrame();
      },
      std::chrono::seconds(2));
  const bool shown = desktop::appPopover() && desktop::appPopover()->isShown();
  if (shown != wasShown) out_ << (shown ? "# popover opened" : "# popover closed") << std::endl;
}

void DesktopConsole::clickOutside() {
  // The bottom left of the first monitor: far from the status item and what opens under it.
  const x11::Rect first = desktop::firstMonitor();
  const bool wasShown = desktop::appPopover() && desktop::appPopover()->isShown();
  click({first.x + 20, first.y + first.height - 20});
  const bool shown = desktop::appPopover() && desktop::appPopover()->isShown();
  if (wasShown && !shown) out_ << "# popover closed" << std::endl;
}

void DesktopConsole::clickSwitch(const std::string& name) {
  const std::int64_t tag = switchTag(name);
  auto button = shownSwitch(tag);
  if (!button) throw CommandError("the popover is not open");
  auto where = centreOnScreen(*button, desktop::popoverFrame());
  if (!where) throw CommandError("the popover is not on screen");
  click(*where);
  // isOn() is read after click() has let the app run, so this tells the state the click led to.
  out_ << "# switch " << tag << " (" << switchCaption(tag).value_or("") << ")"
       << (button->isOn() ? " on" : " off") << std::endl;
}

void DesktopConsole::clickPreferencesButton(const std::string& identifier) {
  auto window = NSApplication::sharedApplication()->keyWindow();
  std::vector<std::shared_ptr<NSView>> pending;
  // With no key window the stack stays empty, no button is found, and the throw below comes before
  // *window is used.
  if (window && window->contentView()) pending.push_back(window->contentView());
  std::shared_ptr<NSView> button;
  while (!pending.empty() && !button) {
    auto view = pending.back();
    pending.pop_back();
    if (view->identifier() == identifier) button = view;
    for (const auto& subview : view->subviews()) pending.push_back(subview);
  }
  if (!button) throw CommandError("the preferences window is not the key window");
  // The view can exist before its window is on screen; without the wait, the frame asked for below
  // might still be missing.
  runUntil([&window] { return desktop::windowFrameOnScreen(*window).has_value(); },
           std::chrono::seconds(3));
  auto where = centreOnScreen(*button, desktop::windowFrameOnScreen(*window));
  if (!where) throw CommandError("the preferences window is not on screen");
  click(*where);
}

void DesktopConsole::chooseMenuItem(const std::string& title) {
  for (const auto& item : desktop::shownMenuItems()) {
    if (item.title == title) {
      click(centre(item.frame));
      return;
    }
  }
  throw CommandError("no menu item \"" + title + "\" on screen");
}

void DesktopConsole::pressAlertButton() {
  const desktop::ChoiceWindow* shown = desktop::shownChoiceWindow();
  // Menus use the same kind of window, so the layout is checked to keep from clicking a menu's
  // first item.
  if (!shown || shown->layout != desktop::ChoiceLayout::Alert)
    throw CommandError("no alert on screen");
  // The window manager may not have shown it yet.
  runUntil([shown] { return desktop::choiceFrameOnScreen(*shown, 0).has_value(); },
           std::chrono::seconds(3));
  auto frame = desktop::choiceFrameOnScreen(*shown, 0);
  if (!frame) throw CommandError("the alert is not on screen");
  click(centre(*frame));
}

void DesktopConsole::pressKey(const std::string& combo) {
  std::uint32_t modifiers = 0;
  std::string rest = combo;
  static constexpr std::pair<const char*, std::uint32_t> kModifiers[] = {
      {"cmd", 1 << 8}, {"shift", 1 << 9}, {"caps", 1 << 10}, {"opt", 1 << 11}, {"ctrl", 1 << 12}};
  // Takes off one modifier per round. With ctrl+opt+f5 the bits are 4096 and 2048, so modifiers
  // becomes 6144 and rest is f5. The plus > 0 test ends the loop when what remains starts with a
  // plus sign.
  for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus > 0;) {
    const std::string name = rest.substr(0, plus);
    bool known = false;
    for (const auto& [modifier, bit] : kModifiers) {
      if (name == modifier) modifiers |= bit, known = true;
    }
    if (!known) throw CommandError("unknown modifier " + name);
    rest = rest.substr(plus + 1);
  }
  // A combination that ends in its plus sign leaves rest empty; keysymNamed cannot take that, so
  // it goes straight to NoSymbol and the error below.
  const unsigned long symbol = rest.empty() ? NoSymbol : keysymNamed(rest);
  auto code = symbol == NoSymbol ? std::nullopt : x11::macKeyCodeForKeysym(symbol);
  if (!code) throw CommandError("unknown key " + rest);
  if (!x11::typeKeyCombination(connection(), *code, modifiers))
    throw CommandError("the keyboard has no key " + rest);
  x11::sync(connection());
  runFor(kSettleTime);
}

void DesktopConsole::waitSeconds(const std::string& seconds) {
  char* end = nullptr;
  const double value = std::strtod(seconds.c_str(), &end);
  // Refuses text without a number, text left over after it (as in 2s), negative values and
  // infinities; !(value >= 0) is also true for NaN.
  if (end == seconds.c_str() || *end || !(value >= 0) || !std::isfinite(value))
    throw CommandError("wait takes a number of seconds, zero or more, not " + seconds);
  runFor(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(value)));
}

void DesktopConsole::printState() {
  nlohmann::json state;
  NSPopover* popover = desktop::appPopover();
  auto item = desktop::appStatusItem();
  state["app"] = {{"running", true}};
  state["statusItem"] = {{"present", item != nullptr}, {"inTray", desktop::statusItemInTray()}};
  // The frame key is added only while the button has a frame, as four numbers in X coordinates: x,
  // y, width, height.
  if (item && item->button()) {
    if (auto frame = desktop::statusButtonFrame(*item->button()))
      state["statusItem"]["frame"] = {frame->x, frame->y, frame->width, frame->height};
  }
  state["popover"] = {{"shown", popover && popover->isShown()}};
  if (auto frame = desktop::popoverFrame())
    state["popover"]["frame"] = {frame->x, frame->y, frame->width, frame->height};
  state["switches"] = switchesState();
  // One window serves alerts and menus alike, so at most one of the two entries is filled.
  const desktop::ChoiceWindow* shown = desktop::shownChoiceWindow();
  state["alerts"] = nlohmann::json::array();
  state["menu"] = nullptr;
  if (shown && shown->layout == desktop::ChoiceLayout::Alert)
    state["alerts"].push_back({{"text", shown->message}});
  if (shown && shown->layout == desktop::ChoiceLayout::Menu) state["menu"] = shown->choices;
  auto key = NSApplication::sharedApplication()->keyWindow();
  state["keyWindow"] = key ? nlohmann::json(key->title()) : nlohmann::json();
  out_ << state.dump() << std::endl;
}

void DesktopConsole::screenshot(const std::string& path) {
  const x11::Rect first = desktop::firstMonitor();
  cairo_surface_t* image = x11::captureScreen(connection(), first);
  if (!image) throw CommandError("the X server gave no picture of the screen");
  // The result is kept and the image destroyed before the throw, so a failed write does not leak
  // it.
  const bool written = x11::writePng(image, path);
  cairo_surface_destroy(image);
  if (!written) throw CommandError("cannot write " + path);
  out_ << "# screenshot of screen 0: " << first.width << " × " << first.height << " pixels in "
       << path << std::endl;
}
