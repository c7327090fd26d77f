#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/alert.h"
#include "platform/ns_object.h"
#include "platform/url.h"

namespace mac {

inline constexpr NSModalResponse NSModalResponseCancel = 0;
inline constexpr NSModalResponse NSModalResponseOK = 1;

// The system's panel in which the user chooses a file or a folder.
class NSOpenPanel : public NSObject {
 public:
  bool canChooseFiles() const { return canChooseFiles_; }
  void setCanChooseFiles(bool can) { canChooseFiles_ = can; }
  bool canChooseDirectories() const { return canChooseDirectories_; }
  void setCanChooseDirectories(bool can) { canChooseDirectories_ = can; }
  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }
  // File-name extensions; empty: every file.
  const std::vector<std::string>& allowedFileTypes() const { return allowedFileTypes_; }
  void setAllowedFileTypes(std::vector<std::string> types) { allowedFileTypes_ = std::move(types); }
  // The title of the button that chooses.
  const std::string& prompt() const { return prompt_; }
  void setPrompt(std::string prompt) { prompt_ = std::move(prompt); }

  // Shows the panel and returns once the user has answered: NSModalResponseOK when something
  // was chosen, else NSModalResponseCancel.
  NSModalResponse runModal();
  // What the user chose at the last run; nothing when the run was cancelled.
  const std::optional<NSURL>& URL() const { return URL_; }

 private:
  bool canChooseFiles_ = true;
  bool canChooseDirectories_ = false;
  std::string message_;
  std::vector<std::string> allowedFileTypes_;
  std::string prompt_ = "Open";
  std::optional<NSURL> URL_;
};

}  // namespace mac
