/*
 * Sends the app's lines to the current world; a packaging error ends the process without running
 * destructors.
 */
#include "platform/diagnostics.h"

#include <iostream>

#include "platform/sim/world.h"

using namespace mac;

void mac::writeLine(std::string_view line) {
  sim::World::current().writeAppLine(line);
}

void mac::fatalPackagingError(const std::string& missing) {
  std::cerr << "stagecurtain: packaging error: missing " << missing << std::endl;
  std::_Exit(3);
}
