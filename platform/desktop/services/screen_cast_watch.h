#pragma once

#include <map>
#include <memory>
#include <string>

// Screen casts on PipeWire: the desktop portal's ScreenCast (GNOME's mutter, KDE's KWin, wlroots'
// portal) hands the screen to the program that asked as a video stream of its own, a node of
// media class "Video/Source" made by a client, where a camera is a node of a device.

namespace desktop::services {

// Whether a node with these properties (as PipeWire's registry announces it) is a screen cast:
// a video source that no device backs and that is no camera.
bool isScreenCastNode(const std::map<std::string, std::string>& properties);

// Follows PipeWire's registry from a loop thread of its own and counts the screen casts.
class ScreenCastWatch {
 public:
  // Connects to the PipeWire daemon of the session ($PIPEWIRE_REMOTE, else pipewire-0 in
  // $PIPEWIRE_RUNTIME_DIR or $XDG_RUNTIME_DIR); without one it is not connected.
  ScreenCastWatch();
  ~ScreenCastWatch();
  ScreenCastWatch(const ScreenCastWatch&) = delete;
  ScreenCastWatch& operator=(const ScreenCastWatch&) = delete;

  // False when no daemon answered, or it went away.
  bool connected() const;
  // The screen casts there are now, as far as the registry has told.
  int screenCasts() const;

  // What the loop thread keeps and its callbacks change.
  struct Watch;

 private:
  std::unique_ptr<Watch> watch_;
};

}  // namespace desktop::services
