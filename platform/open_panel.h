#pragma once

#include <memory>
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
  NSOpenPanel();
  ~NSOpenPanel() override;

  bool canChooseFiles() const;
  void setCanChooseFiles(bool can);
  bool canChooseDirectories() const;
  void setCanChooseDirectories(bool can);
  const std::string& message() const;
  void setMessage(std::string message);
  // File-name extensions; empty: every file.
  const std::vector<std::string>& allowedFileTypes() const;
  void setAllowedFileTypes(std::vector<std::string> types);
  // The title of the button that chooses.
  const std::string& prompt() const;
  void setPrompt(std::string prompt);

  // Shows the panel and returns once the user has answered: NSModalResponseOK when something
  // was chosen, else NSModalResponseCancel.
  NSModalResponse runModal();
  // What the user chose at the last run; nothing when the run was cancelled.
  const std::optional<NSURL>& URL() const;

  // The panel's settings and the last answer; the model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
