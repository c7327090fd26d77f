#pragma once

namespace mac::model {

// AppKit reports window, view, layer and alert calls that do not come from the main thread:
// the host's contract checks, and before a host has started nothing is checked. `call` names
// the operation, as in "-[NSView addSubview:]".
void checkMainThread(const char* call);

}  // namespace mac::model
