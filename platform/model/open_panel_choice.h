#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/open_panel.h"

namespace model {

// Whether the panel lets the user choose that file by its name: its extension is one of the
// allowed types (any case), or the panel allows every file.
bool openPanelAllowsFile(const mac::NSOpenPanel& panel, const std::filesystem::path& file);

// What the panel makes of the user choosing PATH: the URL it gives the app, or why it keeps
// waiting (nothing is at the path, a folder when it chooses files only, a file when it chooses
// folders only, a file of a type it does not allow).
struct OpenPanelChoice {
  std::optional<mac::NSURL> url;
  std::string refusal;
};
OpenPanelChoice openPanelChoice(const mac::NSOpenPanel& panel, const std::string& path);

// The folder a panel opens at: the user's home folder.
std::filesystem::path openPanelStartingFolder();
// The entries of FOLDER that the panel lists: its folders, to go into (with a trailing "/"),
// and the files it lets the user choose; hidden ones left out, sorted by name.
std::vector<std::string> openPanelEntries(const mac::NSOpenPanel& panel,
                                          const std::filesystem::path& folder);

}  // namespace model
