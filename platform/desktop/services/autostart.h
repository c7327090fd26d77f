#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/services/result.h"

// The user's XDG autostart folder: the desktop entries of the programs that the desktop
// starts when the user logs in.

namespace desktop::services {

struct AutostartEntry {
  std::filesystem::path file;
  std::vector<std::string> command;  // what it runs; empty when its Exec line cannot be read
  bool hidden = false;               // "Hidden=true": the entry is switched off

  bool operator==(const AutostartEntry&) const = default;
};

class AutostartFolder {
 public:
  // $XDG_CONFIG_HOME/autostart, else ~/.config/autostart.
  static std::filesystem::path userFolder();

  explicit AutostartFolder(std::filesystem::path folder = userFolder());

  const std::filesystem::path& path() const { return folder_; }

  // The desktop entries of the folder, by file name; a folder that is not there has none.
  std::vector<AutostartEntry> entries() const;
  // The entries that start PROGRAM at login: not switched off, and running PROGRAM itself.
  std::vector<AutostartEntry> entriesOf(const std::filesystem::path& program) const;

  // Makes sure PROGRAM starts at login with ARGUMENTS: adds an entry named NAME unless one of
  // entriesOf(PROGRAM) is there already; gives the entry that starts it.
  Result<AutostartEntry> addEntryFor(const std::filesystem::path& program,
                                     const std::vector<std::string>& arguments,
                                     const std::string& name);
  // Removes every one of entriesOf(PROGRAM); gives how many it removed.
  Result<std::size_t> removeEntriesOf(const std::filesystem::path& program);

  // A new entry that runs COMMAND, in a file of its own beside the others; ICON, when not empty,
  // is the icon theme's name of its icon.
  Result<AutostartEntry> create(const std::vector<std::string>& command, const std::string& name,
                                const std::string& icon = {});
  Status remove(const AutostartEntry& entry);

 private:
  std::filesystem::path folder_;
};

}  // namespace desktop::services
