#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/x11/app_window.h"
#include "platform/open_panel.h"

namespace desktop {

// The desktop's file panel: the panel's message, a path field that takes typing, the files of
// the field's folder that the panel admits, and its Cancel and prompt buttons. The prompt
// button (or Return) takes the field's path only when the panel lets the user choose it;
// otherwise the panel stays and says why.
struct FilePanel {
  const mac::NSOpenPanel* panel = nullptr;
  std::string path;  // the field's text
  std::filesystem::path folder;
  std::vector<std::string> files;  // the names listed, folders with a trailing "/"
  std::string note;                // why the last choice was refused
  std::optional<mac::NSURL> chosen;
  bool cancelled = false;
  std::unique_ptr<x11::AppWindow> window;

  bool answered() const { return chosen || cancelled; }
};

// The parts of the panel a click reaches.
enum class FilePanelPart { Field, Cancel, Prompt };

// Shows the panel for PANEL in the middle of the first monitor and runs the main loop until
// the user has answered: the URL chosen, none when cancelled.
std::optional<mac::NSURL> runFilePanel(const mac::NSOpenPanel& panel);

// The file panel on screen that waits for its answer, or nullptr.
const FilePanel* shownFilePanel();

// Where a part of the panel is on the screen, X coordinates; none while it is not there.
std::optional<x11::Rect> filePanelPartOnScreen(const FilePanel& panel, FilePanelPart part);

}  // namespace desktop
