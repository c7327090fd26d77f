#include "platform/diagnostics.h"

#include <iostream>

using namespace mac;

void mac::writeLine(std::string_view line) {
  std::cout << line << std::endl;
}

void mac::fatalPackagingError(const std::string& missing) {
  std::cerr << "stagecurtain: packaging error: missing " << missing << std::endl;
  std::_Exit(3);
}
