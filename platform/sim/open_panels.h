#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/open_panel.h"

namespace sim {

class World;

// The file panel the app runs now (the newest), or nullptr.
const mac::NSOpenPanel* openPanelOnScreen(World& world);
// The folder the panel on screen shows and what it lists there, as it read them when it opened;
// nothing when no panel is on screen.
struct OpenPanelListing {
  std::filesystem::path folder;
  std::vector<std::string> entries;  // folders end in "/"
};
std::optional<OpenPanelListing> openPanelListing(World& world);
// The user chooses the file or folder at `path` in the panel on screen. Nothing when the panel
// took it (it closes and the app goes on); otherwise why not, and the panel stays open: no
// panel is on screen, nothing is at the path, or the panel does not let the user choose it (a
// folder when it chooses files only, a file whose extension is not allowed).
std::optional<std::string> chooseInOpenPanel(World& world, const std::string& path);
// The user cancels the panel on screen; false when there is none.
bool cancelOpenPanel(World& world);

// The console's "openPanel": null, or the panel's "message" and "prompt".
nlohmann::json openPanelState(World& world);

}  // namespace sim
