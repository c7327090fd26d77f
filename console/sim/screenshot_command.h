#pragma once

#include <cstddef>
#include <string>

#include "console/console_output.h"

namespace sim {
class World;
}

// screenshot FILE [SCREEN]: writes a PNG of what the screen shows, at its size in pixels; with
// SETTLED, the animations in flight where they end.
void takeScreenshot(sim::World& world, ConsoleOutput& out, const std::string& path,
                    std::size_t screen, bool settled);
