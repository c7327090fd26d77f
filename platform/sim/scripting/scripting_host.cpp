/*
 * Keeps one plain pointer to the current host, null until one is set.
 */
#include "platform/sim/scripting/scripting_host.h"

namespace sim {

namespace {
ScriptingHost* currentHost = nullptr;
}

void setScriptingHost(ScriptingHost* host) {
  currentHost = host;
}

ScriptingHost* scriptingHost() {
  return currentHost;
}

}  // namespace sim
