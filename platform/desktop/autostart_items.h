#pragma once

#include <optional>
#include "platform/desktop/services/autostart.h"
#include "platform/url.h"

// The autostart folder as the Mac's login items: an entry stands for the app bundle its
// program is in (Name.app/Contents/MacOS/program), or for its program when that is in no
// bundle.

namespace desktop {

// What the entry starts at login; nothing when it is switched off or its program is not there.
std::optional<mac::NSURL> loginItemOf(const services::AutostartEntry& entry);

}  // namespace desktop
