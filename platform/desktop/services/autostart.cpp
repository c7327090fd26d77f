/*
 * Reads and writes the desktop entries of one autostart folder. Nothing is cached: entries parses
 * the files afresh on each call, and entriesOf, addEntryFor and removeEntriesOf work from what it
 * finds. create turns a command into key-file text and puts it under a file name not yet taken,
 * while remove deletes by the path an entry carries. System failures while creating or deleting
 * come back as an Error with the path and the system's message, whereas files that do not parse
 * are left out of a listing.
 */
#include "platform/desktop/services/autostart.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/desktop/services/exec_line.h"

namespace desktop::services {

namespace {

constexpr const char* kGroup = "Desktop Entry";

using KeyFile = std::unique_ptr<GKeyFile, decltype(&g_key_file_free)>;

// A file that does not parse or has no such group gives nothing. An Exec line that is missing or
// that commandOf cannot split still gives an entry, with an empty command, which entries lists but
// entriesOf passes over.
std::optional<AutostartEntry> read(const std::filesystem::path& file) {
  KeyFile keyFile(g_key_file_new(), g_key_file_free);
  if (!g_key_file_load_from_file(keyFile.get(), file.c_str(), G_KEY_FILE_NONE, nullptr) ||
      !g_key_file_has_group(keyFile.get(), kGroup)) {
    return std::nullopt;
  }
  AutostartEntry entry{file, {}, false};
  // A missing or malformed Hidden key reads as FALSE, so the entry counts as switched on.
  entry.hidden = g_key_file_get_boolean(keyFile.get(), kGroup, "Hidden", nullptr) != FALSE;
  if (char* exec = g_key_file_get_string(keyFile.get(), kGroup, "Exec", nullptr)) {
    entry.command = commandOf(exec).value_or(std::vector<std::string>{});
    g_free(exec);
  }
  return entry;
}

std::string contentsOf(const std::vector<std::string>& command, const std::string& name,
                       const std::string& icon) {
  KeyFile keyFile(g_key_file_new(), g_key_file_free);
  g_key_file_set_string(keyFile.get(), kGroup, "Type", "Application");
  g_key_file_set_string(keyFile.get(), kGroup, "Name", name.c_str());
  if (!icon.empty()) g_key_file_set_string(keyFile.get(), kGroup, "Icon", icon.c_str());
  // Set as a string, so that the key file's own escapes go over the Exec line's quoting.
  g_key_file_set_string(keyFile.get(), kGroup, "Exec", execLineOf(command).c_str());
  g_key_file_set_boolean(keyFile.get(), kGroup, "Terminal", FALSE);
  gsize length = 0;
  char* data = g_key_file_to_data(keyFile.get(), &length, nullptr);
  std::string contents(data, length);
  g_free(data);
  return contents;
}

// The file name an entry for COMMAND starts from: its program's name, in characters that
// need no care anywhere.
std::string fileStemOf(const std::vector<std::string>& command) {
  std::string stem = command.empty() ? "" : std::filesystem::path(command.front()).filename();
  // Works byte by byte: "my app" becomes "my-app", and a two-byte UTF-8 letter becomes two dashes.
  for (char& c : stem) {
    if (!g_ascii_isalnum(c) && c != '.' && c != '_' && c != '-') c = '-';
  }
  // An empty command, or a path that ends in a slash, leaves no name to use.
  return stem.empty() ? "entry" : stem;
}

Error fileError(const std::string& what, const std::filesystem::path& file, int error) {
  return {ErrorKind::failed, what + " " + file.string() + ": " + std::strerror(error)};
}

// Writes CONTENTS to FILE, which must not be there yet; 0, or the errno of what failed.
int writeNew(const std::filesystem::path& file, const std::string& contents) {
  // O_EXCL makes the check for an existing file and its creation one step, so two writers cannot
  // both take a name; create relies on the EEXIST it gives.
  int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0) return errno;
  int error = 0;
  // write may take only part of the data, so the loop goes on from where it stopped; a call
  // interrupted by a signal is tried again.
  for (std::size_t written = 0; written < contents.size() && !error;) {
    ssize_t n = write(descriptor, contents.data() + written, contents.size() - written);
    if (n >= 0) {
      written += static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  // close can report a write failure too, but the first error is the one kept. After an error the
  // partial file is deleted, so that no listing finds it.
  if (close(descriptor) != 0 && !error) error = errno;
  if (error) unlink(file.c_str());
  return error;
}

}  // namespace

std::filesystem::path AutostartFolder::userFolder() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is not valid and is ignored, as every XDG reader does.
  if (configHome && configHome[0] == '/') return std::filesystem::path(configHome) / "autostart";
  return std::filesystem::path(g_get_home_dir()) / ".config" / "autostart";
}

AutostartFolder::AutostartFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::vector<AutostartEntry> AutostartFolder::entries() const {
  std::vector<AutostartEntry> found;
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(folder_, error)) {
    if (file.path().extension() != ".desktop") continue;
    if (auto entry = read(file.path())) found.push_back(*entry);
  }
  // Directory order is unspecified; sorting makes addEntryFor's choice among several matches
  // predictable.
  std::sort(found.begin(), found.end(),
            [](const AutostartEntry& a, const AutostartEntry& b) { return a.file < b.file; });
  return found;
}

std::vector<AutostartEntry> AutostartFolder::entriesOf(const std::filesystem::path& program) const {
  std::vector<AutostartEntry> found;
  for (const AutostartEntry& entry : entries()) {
    // The program must match as text: a bare "foo" on the Exec line does not match "/usr/bin/foo".
    if (!entry.hidden && !entry.command.empty() && entry.command.front() == program.string()) {
      found.push_back(entry);
    }
  }
  return found;
}

Result<AutostartEntry> AutostartFolder::addEntryFor(const std::filesystem::path& program,
                                                    const std::vector<std::string>& arguments,
                                                    const std::string& name) {
  // A switched-off entry does not count here, so a program with only a hidden entry gets a new one
  // beside it. An existing entry is returned as it stands, even if its arguments or name differ.
  std::vector<AutostartEntry> existing = entriesOf(program);
  if (!existing.empty()) return existing.front();
  std::vector<std::string> command{program.string()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return create(command, name);
}

Result<std::size_t> AutostartFolder::removeEntriesOf(const std::filesystem::path& program) {
  std::size_t removed = 0;
  for (const AutostartEntry& entry : entriesOf(program)) {
    // Stops at the first failure; entries removed before it stay removed, and their count is not
    // reported.
    if (Status status = remove(entry); !status.ok()) return status.error();
    ++removed;
  }
  return removed;
}

Result<AutostartEntry> AutostartFolder::create(const std::vector<std::string>& command,
                                               const std::string& name, const std::string& icon) {
  // A desktop entry is UTF-8 text: launchers (and this folder's own reading) skip an Exec line
  // that is not, so such an entry would never start the program nor be found again.
  for (const std::string& text : command) {
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
      return Error{
          ErrorKind::invalidArgument,
          "cannot start " + command.front() + " at login: a desktop entry holds only UTF-8 text"};
    }
  }
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return fileError("cannot make the folder", folder_, error.value());
  std::string contents = contentsOf(command, name, icon);
  std::string stem = fileStemOf(command);
  // Tries foo.desktop, then foo-2.desktop, foo-3.desktop and so on until a name is free. Only
  // EEXIST moves on to the next number; another error ends the search, since it could repeat for
  // every name.
  for (int number = 1;; ++number) {
    std::string suffix = number == 1 ? "" : "-" + std::to_string(number);
    std::filesystem::path file = folder_ / (stem + suffix + ".desktop");
    int written = writeNew(file, contents);
    if (written == 0) return AutostartEntry{file, command, false};
    if (written != EEXIST) return fileError("cannot write", file, written);
  }
}

Status AutostartFolder::remove(const AutostartEntry& entry) {
  // An entry whose file is already gone counts as removed.
  if (unlink(entry.file.c_str()) != 0 && errno != ENOENT) {
    return fileError("cannot remove", entry.file, errno);
  }
  return {};
}

}  // namespace desktop::services
