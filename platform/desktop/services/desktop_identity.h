#pragma once

#include <string>
#include <string_view>
#include <vector>

// Which desktop this session runs: each keeps its Do Not Disturb and its wallpaper in settings of
// its own.

namespace desktop::services {

enum class DesktopKind { gnome, xfce, mate, cinnamon, kde, other };

struct DesktopIdentity {
  DesktopKind kind = DesktopKind::other;
  // What the session calls itself ($XDG_CURRENT_DESKTOP), or the desktop's name when it was
  // known by its services on the bus; empty when nothing said.
  std::string name;
  // "XDG_CURRENT_DESKTOP", "bus" or "" (nothing told).
  std::string source;

  bool operator==(const DesktopIdentity&) const = default;
};

// "GNOME", "Xfce", "MATE", "Cinnamon", "KDE Plasma", or "" for another desktop.
std::string desktopName(DesktopKind kind);

// From $XDG_CURRENT_DESKTOP (a list such as "ubuntu:GNOME", its first known entry wins), else
// from the names owned on the session bus (org.xfce.Xfconf alone says nothing: any program may
// start it).
DesktopIdentity identifyDesktop(std::string_view currentDesktop,
                                const std::vector<std::string>& busNames);

// This session's desktop, from the environment and the session bus now.
DesktopIdentity identifyThisDesktop();

}  // namespace desktop::services
