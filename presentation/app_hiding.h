#pragma once

#include "platform/value.h"

struct PutBackReport;

// At launch: shows again the apps an earlier run hid that are still hidden.
void finishRecordedHiddenApps(const mac::Value::Dictionary& part, PutBackReport& report);
