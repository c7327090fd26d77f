/*
 * Acts on the app's preferences window as a user would and reports why an action was refused.
 * Clicks go through clickButton(), which finds the control, and then through useWindow(), which
 * checks the window; closing needs only useWindow(). An empty result means the action was carried
 * out. Reading the state skips these checks, so it works on a window that is not visible too.
 */
#include "console/sim/preferences_actions.h"

#include <string_view>

#include "console/preferences_controls.h"
#include "console/preferences_state.h"
#include "console/view_lookup.h"
#include "platform/box.h"
#include "platform/button.h"
#include "platform/sim/displays.h"
#include "platform/sim/key_window.h"
#include "platform/sim/window_server.h"
#include "platform/sim/world.h"
#include "platform/text_field.h"

using namespace mac;
using namespace sim;

namespace preferences_window {
namespace {

// The app's window that holds the shortcut rows, once it has loaded.
std::shared_ptr<NSWindow> preferencesWindow(World& world) {
  if (!world.appRunning()) return nullptr;
  for (const ServerWindow* server : world.displays().windowServer().windows()) {
    if (!server->appWindow) continue;
    // Gets a shared owner from the server's plain pointer, so that the window stays alive while
    // the caller uses it. The result is null when nothing owns the window any more, which is
    // tested below before the search for the toggle row's box.
    auto object = std::const_pointer_cast<NSObject>(server->appWindow->weak_from_this().lock());
    auto window = std::static_pointer_cast<NSWindow>(object);
    if (window && controlIn<NSBox>(*window, kToggleRow.box)) return window;
  }
  return nullptr;
}

// Runs `use` on the window on screen, when nothing is in front of it.
std::optional<std::string> useWindow(World& world, const std::function<void(NSWindow&)>& use) {
  std::optional<std::string> refusal;
  // The checks and the action run in one act(), so `use` acts on the very window that was checked.
  // The refusal is captured by reference and read once act() has returned.
  world.act([&] {
    auto window = preferencesWindow(world);
    if (!window || !window->isVisible()) {
      refusal = "the preferences window is not on screen";
    } else if (modalInFront(world)) {
      refusal = "a sheet or the file panel is in front of the preferences window";
    } else {
      use(*window);
    }
  });
  return refusal;
}

// There are two refusals: the inner one is about the control, the other about the window. When the
// window is refused the lambda never runs, so at most one of them is set. `what` completes the
// sentence: a hidden launch-at-login checkbox gives "the launch-at-login checkbox is hidden".
std::optional<std::string> clickButton(World& world, const char* identifier,
                                       const std::string& what) {
  std::optional<std::string> refusal;
  auto windowRefusal = useWindow(world, [&](NSWindow& window) {
    auto button = controlIn<NSButton>(window, identifier);
    if (!button) {
      refusal = "the preferences window has no " + what;
    } else if (hiddenOnScreen(*button)) {
      refusal = "the " + what + " is hidden";
    } else {
      button->performClick(nullptr);
    }
  });
  return windowRefusal ? windowRefusal : refusal;
}

}  // namespace

std::optional<std::string> clickRecordShortcut(World& world, ShortcutRow row) {
  return clickButton(world, controlsOf(row).record,
                     "Record button of the " + std::string(controlsOf(row).name));
}

std::optional<std::string> clickClearShortcut(World& world, ShortcutRow row) {
  return clickButton(world, controlsOf(row).clear,
                     "Clear button of the " + std::string(controlsOf(row).name));
}

std::optional<std::string> clickLaunchAtLogin(World& world) {
  return clickButton(world, kLaunchAtLoginCheckbox, "launch-at-login checkbox");
}

std::optional<std::string> clickStartOnMirrorOrShare(World& world) {
  return clickButton(world, kStartOnMirrorOrShareCheckbox, "mirrored-or-shared checkbox");
}

std::optional<std::string> clickChangeWallpaper(World& world) {
  return clickButton(world, kChangeWallpaperButton, "change-wallpaper button");
}

std::optional<std::string> closePreferencesWindow(World& world) {
  return useWindow(world, [](NSWindow& window) { window.close(); });
}

nlohmann::json preferencesState(World& world) {
  return preferencesWindowState(preferencesWindow(world));
}

}  // namespace preferences_window
