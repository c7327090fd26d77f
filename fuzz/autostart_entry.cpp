// Other programs' autostart entries: any bytes as a desktop entry in the autostart folder, read
// as the login items are (the key file, then its Exec line). A command read from an entry must
// come back the same from an entry of our own that runs it.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/desktop/services/autostart.h"
#include "platform/desktop/services/exec_line.h"

namespace fs = std::filesystem;
using desktop::services::AutostartFolder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path root =
      fs::temp_directory_path() / ("stagecurtain-fuzz-autostart-" + std::to_string(getpid()));
  const fs::path theirs = root / "theirs";
  const fs::path ours = root / "ours";
  fs::remove_all(root);
  fs::create_directories(theirs);
  std::ofstream(theirs / "other.desktop", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  const AutostartFolder folder(theirs);
  (void)folder.entriesOf("/usr/bin/stagecurtain");
  for (const auto& entry : folder.entries()) {
    if (entry.command.empty()) continue;
    if (desktop::services::commandOf(desktop::services::execLineOf(entry.command)) != entry.command)
      std::abort();
    auto written = AutostartFolder(ours).create(entry.command, "Fuzz");
    if (!written.ok()) continue;  // a program name the file system cannot hold
    const auto readBack = AutostartFolder(ours).entries();
    if (readBack.size() != 1 || readBack.front().command != entry.command) std::abort();
  }
  return 0;
}
