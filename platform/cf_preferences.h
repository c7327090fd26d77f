#pragma once

#include <optional>
#include <string>

#include "platform/value.h"

namespace mac {

// CoreFoundation's true or false.
using Boolean = unsigned char;

// The user and host of a preference: the ones the process runs as and on.
inline constexpr const char* kCFPreferencesCurrentUser = "kCFPreferencesCurrentUser";
inline constexpr const char* kCFPreferencesCurrentHost = "kCFPreferencesCurrentHost";

// Sets the key in the domain of that user and host; no value removes it. The change stays in
// the process until the domain is synchronized.
void CFPreferencesSetValue(const std::string& key, const std::optional<Value>& value,
                           const std::string& applicationID, const std::string& userName,
                           const std::string& hostName);

// Writes the process's changes to the domain out, where other processes see them.
Boolean CFPreferencesSynchronize(const std::string& applicationID, const std::string& userName,
                                 const std::string& hostName);

}  // namespace mac
