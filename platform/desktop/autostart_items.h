#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/services/autostart.h"
#include "platform/url.h"

// The autostart folder as the Mac's login items: an entry stands for the app bundle its
// program is in (Name.app/Contents/MacOS/program), or for its program when that is in no
// bundle. A bundle's entry starts the bundle's program on the desktop: `program --desktop`.

namespace desktop {

inline constexpr const char* kDesktopArgument = "--desktop";

// What the entry starts at login; nothing when it is switched off or its program is not there.
std::optional<mac::NSURL> loginItemOf(const services::AutostartEntry& entry);

struct LoginCommand {
  std::vector<std::string> command;
  std::string name;
};
// The command of a new entry for the bundle or program at URL; nothing when a bundle names
// no program.
std::optional<LoginCommand> loginCommandFor(const mac::NSURL& url);

}  // namespace desktop
