#include "platform/diagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/desktop/host_journal.h"

using namespace mac;

// Each line goes out whole and at once: a script reading the program's output sees it while
// the app waits for the next event.
void mac::writeLine(std::string_view line) {
  if (const auto& toJournal = desktop::hostJournal().appLine) return toJournal(line);
  std::cout << line << '\n' << std::flush;
}

void mac::fatalPackagingError(const std::string& missing) {
  std::cerr << "stagecurtain: packaging error: missing " << missing << std::endl;
  std::_Exit(3);
}
