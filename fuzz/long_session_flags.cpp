// The flags of a fuzz target whose inputs all run in one long session of the process.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// Two of libFuzzer's per-input checks cost more than the lines themselves in a session that
// keeps what they made: the entropic schedule's bookkeeping, which grows with the features the
// session covers, and the leak check after every input that allocates more than it frees,
// which scans the whole heap. Both are off unless the command line sets them; a leak is still
// found by the sanitizer's check when the run ends.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> arguments(*argv, *argv + *argc);
  static char withoutEntropic[] = "-entropic=0";
  static char withoutLeakChecks[] = "-detect_leaks=0";
  for (char* flag : {withoutEntropic, withoutLeakChecks}) {
    const std::string_view name =
        std::string_view(flag).substr(0, std::string_view(flag).find('='));
    const bool given = std::any_of(arguments.begin() + 1, arguments.end(), [&](char* argument) {
      return std::string_view(argument).starts_with(std::string(name) + "=");
    });
    if (!given) arguments.insert(arguments.begin() + 1, flag);
  }
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size() - 1);
  *argv = arguments.data();
  return 0;
}
