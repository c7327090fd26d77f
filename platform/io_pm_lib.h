#pragma once

#include <cstdint>
#include <string>

namespace mac {

// IOKit's power-management assertions: while an assertion is held, the system keeps from doing
// what its type names (here: putting the display to sleep when the user is idle).

using IOReturn = std::int32_t;
using IOPMAssertionID = std::uint32_t;
using IOPMAssertionLevel = std::uint32_t;

inline constexpr IOPMAssertionLevel kIOPMAssertionLevelOff = 0;
inline constexpr IOPMAssertionLevel kIOPMAssertionLevelOn = 255;

// IOKit defines these two as macros; a native adapter uses those.
#ifndef kIOReturnSuccess
inline constexpr IOReturn kIOReturnSuccess = 0;
#endif
#ifndef kIOPMAssertionTypePreventUserIdleDisplaySleep
inline constexpr const char* kIOPMAssertionTypePreventUserIdleDisplaySleep =
    "PreventUserIdleDisplaySleep";
#endif

// Any other failure of the calls below.
inline constexpr IOReturn kIOReturnError = static_cast<IOReturn>(0xe00002bc);
// An assertion type the system does not know, or an id that names no assertion.
inline constexpr IOReturn kIOReturnBadArgument = static_cast<IOReturn>(0xe00002c2);

// Creates an assertion of TYPE at LEVEL, named NAME for the user (what `pmset -g assertions`
// shows); its id goes to ASSERTION_ID.
IOReturn IOPMAssertionCreateWithName(const std::string& assertionType,
                                     IOPMAssertionLevel assertionLevel,
                                     const std::string& assertionName,
                                     IOPMAssertionID* assertionID);

// Lets go of an assertion; the system does again what it held off.
IOReturn IOPMAssertionRelease(IOPMAssertionID assertionID);

}  // namespace mac
