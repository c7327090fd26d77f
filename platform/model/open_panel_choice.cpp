/*
 * Decides what an open panel makes of a path the user gives, and which entries it lists for a
 * folder. Both follow the panel's own options and share one file-type test, so listing and
 * choosing agree on types. The file system is read again on each call.
 */
#include "platform/model/open_panel_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string_view>

namespace model {
namespace {

// As on a Mac, extensions compare without regard to case.
bool sameExtension(std::string_view first, std::string_view second) {
  // The parameters are unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  return std::ranges::equal(first, second, [](unsigned char a, unsigned char b) {
    return std::tolower(a) == std::tolower(b);
  });
}

// The absolute path without "." and ".." parts or a trailing slash, as the panel gives it.
std::filesystem::path plainPath(const std::string& path) {
  std::error_code ignored;
  std::filesystem::path plain = std::filesystem::absolute(path, ignored).lexically_normal();
  // "/a/b/" has an empty last part, and parent_path turns it into "/a/b". The root has no file
  // name either, but must stay as it is.
  if (!plain.has_filename() && plain != plain.root_path()) plain = plain.parent_path();
  return plain;
}

}  // namespace

bool openPanelAllowsFile(const mac::NSOpenPanel& panel, const std::filesystem::path& file) {
  const auto& allowed = panel.allowedFileTypes();
  if (allowed.empty()) return true;
  const std::string extension = file.extension().string();
  // The extension includes its dot: "a.png" gives ".png", compared as "png". "a" gives nothing and
  // "a." only the dot, so both are refused once types are set.
  if (extension.size() < 2) return false;
  return std::ranges::any_of(allowed, [&extension](const std::string& type) {
    return sameExtension(type, std::string_view(extension).substr(1));
  });
}

OpenPanelChoice openPanelChoice(const mac::NSOpenPanel& panel, const std::string& path) {
  if (path.empty()) return {std::nullopt, "no file is chosen"};
  const std::filesystem::path chosen = plainPath(path);
  std::error_code error;
  // This follows symbolic links, so a link to a folder counts as a folder.
  const auto status = std::filesystem::status(chosen, error);
  if (!std::filesystem::exists(status)) return {std::nullopt, "nothing is at " + path};
  const bool directory = std::filesystem::is_directory(status);
  if (directory && !panel.canChooseDirectories())
    return {std::nullopt, path + " is a folder; the panel chooses files only"};
  if (!directory && !panel.canChooseFiles())
    return {std::nullopt, path + " is a file; the panel chooses folders only"};
  if (!directory && !openPanelAllowsFile(panel, chosen))
    return {std::nullopt, path + " is not of a file type the panel allows"};
  return {mac::NSURL::fileURLWithPath(chosen.string(), directory), {}};
}

std::filesystem::path openPanelStartingFolder() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the current folder.
  return home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
}

std::vector<std::string> openPanelEntries(const mac::NSOpenPanel& panel,
                                          const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  // A folder that can't be opened gives an empty list; an error part way ends the loop and keeps
  // the names found so far.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::error_code ignored;
    if (entry->is_directory(ignored)) {
      names.insert(name + "/");
    } else if (panel.canChooseFiles() && openPanelAllowsFile(panel, entry->path())) {
      names.insert(name);
    }
  }
  return {names.begin(), names.end()};
}

}  // namespace model
