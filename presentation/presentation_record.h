#pragma once

#include <optional>
#include <string>

#include "platform/url.h"
#include "platform/value.h"

// What presentation mode changed on the system and has not put back yet, kept in a
// property-list file in the app's folder so that a quit, a crash or a power loss never loses
// it: one part per effect, under the effect's name. Each effect records its part before it
// changes the system and forgets it once the change is undone.
namespace presentation_record {

// The parts' names.
inline constexpr const char* kWallpaper = "wallpaper";
inline constexpr const char* kDoNotDisturb = "doNotDisturb";
inline constexpr const char* kHiddenApps = "hiddenApps";
inline constexpr const char* kSpeaker = "speaker";
inline constexpr const char* kDisplayAwake = "displayAwake";

mac::NSURL fileURL();

// Every part on disk; empty when there is no record (or it cannot be read).
mac::Value::Dictionary parts();
std::optional<mac::Value::Dictionary> part(const std::string& effect);

// Writes the record with `effect`'s part replaced, durably, before the caller changes the
// system; a failure to write is written to standard output. A part that is on disk already
// costs no write.
void recordPart(const std::string& effect, mac::Value::Dictionary part);
// The same for several parts in one write.
void recordParts(const mac::Value::Dictionary& parts);
// Takes the part out; the file goes once no part is left.
void forgetPart(const std::string& effect);

}  // namespace presentation_record
