/*
 * Keeps the single process-wide host pointer, null until set and never deleted here.
 */
#include "platform/scripting/scripting_host.h"

namespace scripting {

namespace {
ScriptingHost* currentHost = nullptr;
}

void setScriptingHost(ScriptingHost* host) {
  currentHost = host;
}

ScriptingHost* scriptingHost() {
  return currentHost;
}

}  // namespace scripting
