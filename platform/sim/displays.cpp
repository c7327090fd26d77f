/*
 * Builds the simulated screens, desktops and windows from a JSON description and applies what the
 * user later does to them. Each screen lives in two places, the window server and the Dock, and
 * the methods here change both together. Changes run inside World::act, first updating the state
 * and then, where the app should hear of it, posting the notification, so that observers read the
 * new arrangement. The mirror map and the screen sharing flag are kept here alone.
 */
#include "platform/sim/displays.h"

#include <algorithm>
#include <cmath>

#include "platform/application.h"
#include "platform/foundation/json_value.h"
#include "platform/notification_center.h"
#include "platform/sim/cg_image.h"
#include "platform/sim/world.h"
#include "platform/workspace.h"

using namespace mac;

namespace sim {
namespace {

// Accepts exactly four numbers: x, y, width, height. Anything else, including the null passed for
// a missing "frame", gives nothing, and the callers choose their own fallback.
std::optional<NSRect> rectFromJson(const nlohmann::json& json) {
  if (!json.is_array() || json.size() != 4) return std::nullopt;
  for (const auto& element : json) {
    if (!element.is_number()) return std::nullopt;
  }
  return NSMakeRect(json[0].get<double>(), json[1].get<double>(), json[2].get<double>(),
                    json[3].get<double>());
}

Value::Dictionary dictionaryFromJson(const nlohmann::json& json) {
  auto value = model::valueFromJson(json);
  if (!value || !value->asDictionary()) return {};
  return *value->asDictionary();
}

}  // namespace

// The Dock is constructed with a reference to the window server, so windowServer_ has to stay
// declared before dock_.
Displays::Displays(World& world, VirtualClock& clock, const nlohmann::json& description,
                   const std::string& bundlePath)
    : world_(world),
      windowServer_(description.value("spaces", 2)),
      dock_(windowServer_, clock),
      resourcesPath_(bundlePath + "/Contents/Resources") {
  // Resolved before the screens are attached, since a screen without a "desktopPicture" of its own
  // takes this one. It relies on resourcesPath_ being set already.
  defaultPicture_ = resolvedPicturePath(description.value("defaultDesktopPicture", ""));
  windowServer_.setWindowListAvailable(description.value("windowListAvailable", true));
  for (const auto& entry : description.value("screens", nlohmann::json::array())) {
    attachFromDescription(entry);
  }
  // Described front to back: bringing each to the front, the last one first, keeps that order.
  const auto windows = description.value("windows", nlohmann::json::array());
  for (auto entry = windows.rbegin(); entry != windows.rend(); ++entry) {
    addWindowFromDescription(*entry);
  }
}

void Displays::attachFromDescription(const nlohmann::json& entry) {
  std::optional<NSRect> frame = rectFromJson(entry.value("frame", nlohmann::json()));
  if (!frame) {
    const auto size = entry.value("size", nlohmann::json::array({1440, 900}));
    // A screen without a usable frame goes to the right of those attached so far, so the order of
    // the entries matters.
    frame = frameRightOfOthers(NSSize{size.at(0).get<double>(), size.at(1).get<double>()});
  }
  auto screen = windowServer_.attachScreen(*frame, entry.value("scale", 1.0));
  const std::string picture = entry.contains("desktopPicture")
                                  ? resolvedPicturePath(entry["desktopPicture"].get<std::string>())
                                  : defaultPicture_;
  dock_.addDesktop(screen, picture, dictionaryFromJson(entry.value("options", nlohmann::json())),
                   entry.value("captureFails", false));
}

void Displays::addWindowFromDescription(const nlohmann::json& entry) {
  ServerWindow& window = windowServer_.createWindow(entry.value("owner", ""));
  window.name = entry.value("name", "");
  window.frame = rectFromJson(entry.value("frame", nlohmann::json())).value_or(NSRect{});
  window.level = entry.value("level", kCGNormalWindowLevel);
  window.captureFails = entry.value("captureFails", false);
  if (entry.contains("picture")) window.picture = resolvedPicturePath(entry["picture"]);
  windowServer_.orderFront(window.number);
}

std::string Displays::resolvedPicturePath(const std::string& path) const {
  // An empty path stays empty; with the prefix it would turn into the Resources directory itself.
  if (path.empty() || path.front() == '/') return path;
  return resourcesPath_ + "/" + path;
}

NSRect Displays::frameRightOfOthers(NSSize size) const {
  // Starting at 0 puts the first screen at the origin. Screens 1440 and 1920 wide, side by side
  // from 0, put the next one at x = 3360, y = 0.
  double right = 0;
  for (const auto& screen : windowServer_.screens()) {
    right = std::max(right, screen->frame().origin.x + screen->frame().size.width);
  }
  return NSRect{{right, 0}, size};
}

void Displays::announceScreenChange() {
  if (!world_.appRunning()) return;
  NSNotificationCenter::defaultCenter()->postNotificationName(
      NSApplicationDidChangeScreenParametersNotification, NSApplication::sharedApplication());
}

void Displays::addScreen(double width, double height, double scale) {
  world_.act([&] {
    auto screen = windowServer_.attachScreen(frameRightOfOthers(NSSize{width, height}), scale);
    dock_.addDesktop(screen, defaultPicture_, {}, false);
    announceScreenChange();
  });
}

bool Displays::removeScreen(std::size_t index) {
  bool removed = false;
  world_.act([&] {
    // This handle is still needed after the detach: the Dock finds the desktop by its pointer, and
    // the mirror entries are matched by its id.
    auto screen = windowServer_.detachScreen(index);
    if (!screen) return;
    dock_.removeDesktop(screen.get());
    // Entries go in both directions, whether the lost display was mirroring or being mirrored;
    // otherwise mirrorMaster could return the id of a detached display.
    std::erase_if(mirrors_, [&](const auto& entry) {
      return entry.first == screen->displayID() || entry.second == screen->displayID();
    });
    removed = true;
    announceScreenChange();
  });
  return removed;
}

void Displays::nextSpace() {
  world_.act([&] {
    windowServer_.switchToNextSpace();
    // Comes after the server's switch, because the Dock shows the picture of whichever space is
    // current, and before the notification, so that observers find the new desktops.
    dock_.activeSpaceChanged();
    if (!world_.appRunning()) return;
    auto workspace = NSWorkspace::sharedWorkspace();
    workspace->notificationCenter()->postNotificationName(
        NSWorkspaceActiveSpaceDidChangeNotification, workspace);
  });
}

std::shared_ptr<NSError> Displays::setDesktopPictureAsUser(std::size_t index,
                                                           const std::string& path) {
  std::shared_ptr<NSError> error;
  world_.act([&] {
    const auto& screens = windowServer_.screens();
    if (index >= screens.size()) {
      error = std::make_shared<NSError>(
          "NSOSStatusErrorDomain", -50,
          Value::Dictionary{{"NSLocalizedDescription", Value("No screen has that index.")}});
      return;
    }
    const Dock::Desktop* desktop = dock_.desktopOf(screens[index].get());
    error = dock_.setDesktopPicture(screens[index].get(), resolvedPicturePath(path),
                                    dock_.current(*desktop).options);
  });
  return error;
}

std::optional<std::string> Displays::mirror(std::size_t master, std::size_t mirroring) {
  const auto& screens = windowServer_.screens();
  if (master >= screens.size() || mirroring >= screens.size()) {
    // A missing index is larger than any valid one, so the larger of the two is sure to be
    // missing. With two screens, indexes 5 and 1 report screen 5.
    return "there is no screen " + std::to_string(std::max(master, mirroring));
  }
  if (master == mirroring) return "a display cannot mirror itself";
  const std::uint32_t masterID = screens[master]->displayID();
  // Together with the re-pointing below, this keeps the map one level deep: a display that others
  // mirror never mirrors another itself, so mirrorMaster needs a single lookup.
  if (mirrors_.count(masterID)) return "screen " + std::to_string(master) + " mirrors another";
  const std::uint32_t mirroringID = screens[mirroring]->displayID();
  world_.act([&] {
    // A display that others mirror brings them along into the new master's set.
    for (auto& [display, shown] : mirrors_) {
      // If display 3 mirrors 2 and 2 now starts to mirror 1, the entry 3→2 becomes 3→1 before 2→1
      // is stored.
      if (shown == mirroringID) shown = masterID;
    }
    mirrors_[mirroringID] = masterID;
    world_.noteChange("screens");
    announceScreenChange();
  });
  return std::nullopt;
}

void Displays::unmirror() {
  world_.act([&] {
    // With no mirrors there is no change to note and nothing to announce.
    if (mirrors_.empty()) return;
    mirrors_.clear();
    world_.noteChange("screens");
    announceScreenChange();
  });
}

std::uint32_t Displays::mirrorMaster(std::uint32_t display) const {
  auto found = mirrors_.find(display);
  return found == mirrors_.end() ? 0 : found->second;
}

void Displays::setScreenShared(bool shared) {
  world_.act([&] {
    if (screenShared_ == shared) return;
    screenShared_ = shared;
    world_.noteChange("screenSharing");
  });
}

nlohmann::json Displays::screensState() const {
  nlohmann::json screens = nlohmann::json::array();
  for (const auto& screen : windowServer_.screens()) {
    // The pointer is used unchecked: it relies on each attached screen having been given its Dock
    // desktop by addScreen or attachFromDescription. A display that mirrors none gets null under
    // "mirrors", not 0.
    const Dock::Desktop* desktop = dock_.desktopOf(screen.get());
    screens.push_back({
        {"id", screen->displayID()},
        {"frame", model::rectJson(screen->frame())},
        {"scale", model::numberJson(screen->backingScaleFactor())},
        {"desktopPicture", dock_.current(*desktop).picture},
        {"options", model::jsonFromValue(Value(dock_.current(*desktop).options))},
        {"mirrors", mirrorMaster(screen->displayID())
                        ? nlohmann::json(mirrorMaster(screen->displayID()))
                        : nlohmann::json()},
    });
  }
  return screens;
}

}  // namespace sim
