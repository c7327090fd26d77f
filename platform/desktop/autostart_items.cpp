/*
 * Turns an autostart entry into the URL of what it starts. The first word of the entry's command
 * is taken as the program's path, and the folders above it decide whether the bundle or the
 * program itself is returned.
 */
#include "platform/desktop/autostart_items.h"

#include <filesystem>

using namespace mac;

namespace desktop {

namespace {

// The bundle whose program PROGRAM is, if it is one.
std::optional<std::filesystem::path> bundleOf(const std::filesystem::path& program) {
  // For /opt/Foo.app/Contents/MacOS/foo the three steps up end at /opt/Foo.app, which is the
  // bundle.
  std::filesystem::path macOS = program.parent_path();
  std::filesystem::path contents = macOS.parent_path();
  std::filesystem::path bundle = contents.parent_path();
  if (macOS.filename() != "MacOS" || contents.filename() != "Contents" ||
      bundle.extension() != ".app") {
    return std::nullopt;
  }
  return bundle;
}

}  // namespace

std::optional<NSURL> loginItemOf(const services::AutostartEntry& entry) {
  if (entry.hidden || entry.command.empty()) return std::nullopt;
  std::filesystem::path program = entry.command.front();
  std::error_code failure;
  // With an error code to fill, a path that cannot be examined counts as false instead of
  // throwing.
  if (!std::filesystem::is_regular_file(program, failure)) return std::nullopt;
  return NSURL::fileURLWithPath(bundleOf(program).value_or(program).string());
}

}  // namespace desktop
