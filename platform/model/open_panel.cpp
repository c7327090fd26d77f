/*
 * Keeps an open panel's options and its latest answer in one private state object. The app sets
 * the options and then calls runModal, which hands the panel itself to the host; the answer
 * becomes both the stored URL and the response code.
 */
#include "platform/open_panel.h"
#include "platform/model/host_contract.h"

namespace mac {

struct NSOpenPanel::State {
  // A new panel chooses files only, of every type, until the app says otherwise.
  bool canChooseFiles = true;
  bool canChooseDirectories = false;
  std::string message;
  std::vector<std::string> allowedFileTypes;
  std::string prompt = "Open";
  std::optional<NSURL> URL;
};

NSOpenPanel::NSOpenPanel() : state_(std::make_unique<State>()) {}
// Defined here because State must be a complete type where it is deleted.
NSOpenPanel::~NSOpenPanel() = default;

bool NSOpenPanel::canChooseFiles() const {
  return state_->canChooseFiles;
}
void NSOpenPanel::setCanChooseFiles(bool can) {
  state_->canChooseFiles = can;
}
bool NSOpenPanel::canChooseDirectories() const {
  return state_->canChooseDirectories;
}
void NSOpenPanel::setCanChooseDirectories(bool can) {
  state_->canChooseDirectories = can;
}
const std::string& NSOpenPanel::message() const {
  return state_->message;
}
void NSOpenPanel::setMessage(std::string message) {
  state_->message = std::move(message);
}
const std::vector<std::string>& NSOpenPanel::allowedFileTypes() const {
  return state_->allowedFileTypes;
}
void NSOpenPanel::setAllowedFileTypes(std::vector<std::string> types) {
  state_->allowedFileTypes = std::move(types);
}
const std::string& NSOpenPanel::prompt() const {
  return state_->prompt;
}
void NSOpenPanel::setPrompt(std::string prompt) {
  state_->prompt = std::move(prompt);
}

NSModalResponse NSOpenPanel::runModal() {
  // Each run overwrites the URL, so cancelling also clears the choice of an earlier run.
  state_->URL = model::hostContract().runOpenPanel(*this);
  return state_->URL ? NSModalResponseOK : NSModalResponseCancel;
}

const std::optional<NSURL>& NSOpenPanel::URL() const {
  return state_->URL;
}

}  // namespace mac
