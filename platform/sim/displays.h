#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/sim/dock.h"
#include "platform/sim/window_server.h"

namespace sim {

class VirtualClock;
class World;

// The screens of the simulated Mac with their desktops and windows, and what the user does to
// them: attach or detach a display, switch space, choose a desktop picture. The system
// announces each change to the app.
class Displays {
 public:
  // From the world's description: "screens" [{"frame": [x, y, w, h] or "size": [w, h], "scale",
  // "desktopPicture", "options", "captureFails"}], "defaultDesktopPicture" (what an added screen
  // shows), "spaces" (how many), "windowListAvailable", and other applications' "windows"
  // [{"owner", "name", "frame", "level", "picture", "captureFails"}], front to back.
  // Picture paths are absolute or relative to the bundle's Resources.
  // Made from the world's description; the bundle holds the default desktop pictures.
  // The Dock draws on `clock`.
  Displays(World& world, VirtualClock& clock, const nlohmann::json& description,
           const std::string& bundlePath);

  WindowServer& windowServer() { return windowServer_; }
  const WindowServer& windowServer() const { return windowServer_; }
  Dock& dock() { return dock_; }
  const Dock& dock() const { return dock_; }

  // Attaches a display of that size in points to the right of the others, showing the default
  // desktop picture.
  void addScreen(double width, double height, double scale);
  // Detaches the screen at the index; false when there is none.
  bool removeScreen(std::size_t index);
  void nextSpace();
  // The display at index MIRRORING starts showing what the one at MASTER shows (a Mac's mirror
  // set); the error when either is missing, they are the same, or MASTER mirrors another.
  std::optional<std::string> mirror(std::size_t master, std::size_t mirroring);
  // Every display shows its own desktop again.
  void unmirror();
  // The id of the display that DISPLAY mirrors; 0 when it mirrors none.
  std::uint32_t mirrorMaster(std::uint32_t display) const;
  // Another application starts or stops sharing the screen (screen sharing, a screen cast).
  void setScreenShared(bool shared);
  bool screenShared() const { return screenShared_; }
  // The user chooses the desktop picture of the screen at the index, keeping its options; the
  // error when there is no such screen or the file cannot be shown.
  std::shared_ptr<mac::NSError> setDesktopPictureAsUser(std::size_t index, const std::string& path);

  // The console's state fragment "screens".
  nlohmann::json screensState() const;

 private:
  void attachFromDescription(const nlohmann::json& entry);
  void addWindowFromDescription(const nlohmann::json& entry);
  std::string resolvedPicturePath(const std::string& path) const;
  mac::NSRect frameRightOfOthers(mac::NSSize size) const;
  void announceScreenChange();

  World& world_;
  WindowServer windowServer_;
  Dock dock_;
  std::string resourcesPath_;
  std::string defaultPicture_;
  // Mirroring display id → the display id it mirrors.
  std::map<std::uint32_t, std::uint32_t> mirrors_;
  bool screenShared_ = false;
};

}  // namespace sim
