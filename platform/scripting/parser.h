#pragma once

#include <string_view>

#include "platform/scripting/ast.h"

namespace scripting {

// Compiles AppleScript source into its syntax tree. Throws a ScriptError (a syntax error,
// -2741, with the offending token's range) when the source does not compile.
Script compile(std::string_view source);

}  // namespace scripting
