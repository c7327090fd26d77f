#pragma once

#include <optional>

#include "platform/value.h"

struct PutBackReport;

// The record's part for hiding the apps now; nothing when none would be hidden.
std::optional<mac::Value::Dictionary> hiddenAppsPartAboutToChange();

// At launch: shows again the apps an earlier run hid that are still hidden.
void finishRecordedHiddenApps(const mac::Value::Dictionary& part, PutBackReport& report);
