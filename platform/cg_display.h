#pragma once

#include <cstdint>
#include <optional>

#include "platform/value.h"

namespace mac {

// CoreGraphics' display services: which displays are online and which of them mirror another,
// and the login session's dictionary (whether the screen is being shared).

using CGDirectDisplayID = std::uint32_t;
using CGError = std::int32_t;

inline constexpr CGError kCGErrorSuccess = 0;
inline constexpr CGError kCGErrorFailure = 1000;
inline constexpr CGError kCGErrorIllegalArgument = 1001;

// CoreGraphics defines this one as a macro; a native adapter uses that.
#ifndef kCGNullDirectDisplay
inline constexpr CGDirectDisplayID kCGNullDirectDisplay = 0;
#endif

// The key of the session dictionary that is true while another party sees the screen (screen
// sharing, a screen recording or a screen cast).
inline constexpr const char* kCGSessionScreenIsShared = "CGSSessionScreenIsShared";

// Fills ONLINE_DISPLAYS with up to MAX_DISPLAYS ids of the displays that are attached, mirrored
// ones included; DISPLAY_COUNT gets how many there are (all of them when ONLINE_DISPLAYS is null).
CGError CGGetOnlineDisplayList(std::uint32_t maxDisplays, CGDirectDisplayID* onlineDisplays,
                               std::uint32_t* displayCount);

// The display that DISPLAY mirrors, or kCGNullDirectDisplay when it mirrors none (it is the
// master of its mirror set, or in none).
CGDirectDisplayID CGDisplayMirrorsDisplay(CGDirectDisplayID display);

// The current login session's properties as a dictionary; nothing when there is no session.
std::optional<Value> CGSessionCopyCurrentDictionary();

}  // namespace mac
