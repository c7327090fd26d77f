/*
 * Works out the running desktop from two sources, trusting the environment's list before the names
 * owned on the session bus. identifyThisDesktop gathers both and passes them to identifyDesktop,
 * which touches neither the environment nor the bus and so gives the same answer for the same
 * input. Two fixed tables map list entries and bus names to a kind.
 */
#include "platform/desktop/services/desktop_identity.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/desktop/services/bus_call.h"

namespace desktop::services {

namespace {

// Copies the view because strcasecmp needs a terminated string, and an entry cut from the middle
// of the list has no terminator. The whole entry must match, apart from case.
bool sameText(std::string_view a, const char* b) {
  std::string text(a);
  return strcasecmp(text.c_str(), b) == 0;
}

std::optional<DesktopKind> kindOfEntry(std::string_view entry) {
  static const std::pair<const char*, DesktopKind> kEntries[] = {
      {"GNOME", DesktopKind::gnome},
      {"GNOME-Classic", DesktopKind::gnome},
      {"GNOME-Flashback", DesktopKind::gnome},
      {"XFCE", DesktopKind::xfce},
      {"MATE", DesktopKind::mate},
      {"X-Cinnamon", DesktopKind::cinnamon},
      {"Cinnamon", DesktopKind::cinnamon},
      {"KDE", DesktopKind::kde},
  };
  for (const auto& [name, kind] : kEntries) {
    if (sameText(entry, name)) return kind;
  }
  return std::nullopt;
}

// Names only a running desktop's own shell, panel, desktop or session owns (MATE's own
// programs own none of their own: it is known by $XDG_CURRENT_DESKTOP alone).
std::optional<DesktopKind> kindOfBusName(const std::string& name) {
  static const std::pair<const char*, DesktopKind> kNames[] = {
      {"org.gnome.Shell", DesktopKind::gnome}, {"org.xfce.SessionManager", DesktopKind::xfce},
      {"org.xfce.Panel", DesktopKind::xfce},   {"org.xfce.xfdesktop", DesktopKind::xfce},
      {"org.Cinnamon", DesktopKind::cinnamon}, {"org.kde.plasmashell", DesktopKind::kde},
  };
  for (const auto& [owned, kind] : kNames) {
    if (name == owned) return kind;
  }
  return std::nullopt;
}

}  // namespace

std::string desktopName(DesktopKind kind) {
  switch (kind) {
    case DesktopKind::gnome:
      return "GNOME";
    case DesktopKind::xfce:
      return "Xfce";
    case DesktopKind::mate:
      return "MATE";
    case DesktopKind::cinnamon:
      return "Cinnamon";
    case DesktopKind::kde:
      return "KDE Plasma";
    case DesktopKind::other:
      break;
  }
  return "";
}

DesktopIdentity identifyDesktop(std::string_view currentDesktop,
                                const std::vector<std::string>& busNames) {
  std::string_view rest = currentDesktop;
  // For "ubuntu:GNOME", end is 6 and "ubuntu" is unknown, so 7 characters go and "GNOME" matches;
  // the result keeps the full list as its name. Both min calls serve the last entry, which has no
  // colon: end becomes the length, and no more than that is removed.
  while (!rest.empty()) {
    std::size_t end = std::min(rest.find(':'), rest.size());
    if (auto kind = kindOfEntry(rest.substr(0, end))) {
      return {*kind, std::string(currentDesktop), "XDG_CURRENT_DESKTOP"};
    }
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  // The order of busNames decides when several known names are owned, not the order of the table.
  for (const std::string& name : busNames) {
    if (auto kind = kindOfBusName(name)) return {*kind, desktopName(*kind), "bus"};
  }
  // Reached only when the bus names gave no match either, so "ubuntu" alone becomes kind other
  // with the name "ubuntu".
  if (!currentDesktop.empty()) {
    return {DesktopKind::other, std::string(currentDesktop), "XDG_CURRENT_DESKTOP"};
  }
  return {};
}

DesktopIdentity identifyThisDesktop() {
  const char* current = std::getenv("XDG_CURRENT_DESKTOP");
  std::vector<std::string> names;
  // A bus that cannot be opened or listed is no error here: names stays empty and the environment
  // alone decides.
  if (auto bus = SessionBusConnection::open(); bus.ok()) {
    if (auto owned = bus.value().ownedNames(); owned.ok()) names = std::move(owned).value();
  }
  return identifyDesktop(current ? current : "", names);
}

}  // namespace desktop::services
