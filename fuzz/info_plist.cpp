// The bundle's Info.plist: any bytes, read through the bundle for the keys the programs look up
// (the app's identifier, executable, name and main storyboard).

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path bundle =
      std::filesystem::temp_directory_path() /
      ("stagecurtain-fuzz-bundle-" + std::to_string(getpid()) + ".app");
  static const bool made = std::filesystem::create_directories(bundle / "Contents");
  (void)made;
  std::ofstream(bundle / "Contents" / "Info.plist", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const mac::NSBundle reader(bundle.string());
  for (const char* key :
       {"CFBundleIdentifier", "CFBundleExecutable", "CFBundleName", "NSMainStoryboardFile"}) {
    if (auto value = reader.objectForInfoDictionaryKey(key)) (void)value->asString();
  }
  return 0;
}
