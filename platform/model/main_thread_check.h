#pragma once

namespace mac::model {

// AppKit reports window, view, layer and alert calls that do not come from the main thread.
// A host that knows its main thread installs the check; without one nothing is checked.
using MainThreadCheck = void (*)(const char* call);
void setMainThreadCheck(MainThreadCheck check);

// `call` names the operation, as in "-[NSView addSubview:]".
void checkMainThread(const char* call);

}  // namespace mac::model
