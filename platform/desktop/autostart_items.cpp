#include "platform/desktop/autostart_items.h"

#include <filesystem>

#include "platform/bundle.h"

using namespace mac;

namespace desktop {

namespace {

// The bundle whose program PROGRAM is, if it is one.
std::optional<std::filesystem::path> bundleOf(const std::filesystem::path& program) {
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
  if (!std::filesystem::is_regular_file(program, failure)) return std::nullopt;
  return NSURL::fileURLWithPath(bundleOf(program).value_or(program).string());
}

std::optional<LoginCommand> loginCommandFor(const NSURL& url) {
  std::filesystem::path path = url.path();
  if (path.extension() != ".app") return LoginCommand{{path.string()}, path.filename().string()};
  NSBundle bundle(path.string());
  auto executable = bundle.objectForInfoDictionaryKey("CFBundleExecutable");
  if (!executable || !executable->asString()) return std::nullopt;
  auto name = bundle.objectForInfoDictionaryKey("CFBundleName");
  std::filesystem::path program = path / "Contents" / "MacOS" / *executable->asString();
  return LoginCommand{{program.string(), kDesktopArgument},
                      name && name->asString() ? *name->asString() : path.stem().string()};
}

}  // namespace desktop
