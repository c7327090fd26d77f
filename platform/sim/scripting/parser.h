#pragma once

#include <string_view>

#include "platform/sim/scripting/ast.h"

namespace sim::script {

// Compiles AppleScript source into its syntax tree. Throws a ScriptError (a syntax error,
// -2741, with the offending token's range) when the source does not compile.
Script compile(std::string_view source);

}  // namespace sim::script
