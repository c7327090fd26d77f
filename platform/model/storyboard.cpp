#include "platform/model/storyboard.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/diagnostics.h"

using namespace mac;

NSStoryboard::NSStoryboard() : state_(std::make_unique<State>()) {}

NSStoryboard::~NSStoryboard() = default;

namespace model {

std::shared_ptr<NSStoryboard> parseStoryboard(std::string_view text) {
  auto json = nlohmann::json::parse(text);
  auto storyboard = std::make_shared<NSStoryboard>();
  NSStoryboard::State& state = NSStoryboard::State::of(*storyboard);
  if (json.contains("applicationDelegate")) {
    state.applicationDelegate = model::archivedObjectFromJson(json["applicationDelegate"]);
  }
  const auto sceneList = json.value("scenes", nlohmann::json::object());
  for (const auto& [identifier, scene] : sceneList.items()) {
    state.scenes.emplace(identifier, model::archivedObjectFromJson(scene));
  }
  return storyboard;
}

std::shared_ptr<NSStoryboard> readStoryboard(const std::string& path, const std::string& name) {
  std::ifstream file(path);
  std::stringstream contents;
  contents << file.rdbuf();
  try {
    return parseStoryboard(contents.str());
  } catch (const std::exception& error) {
    fatalPackagingError("readable storyboard " + name + " (" + error.what() + ")");
  }
}

std::shared_ptr<NSStoryboard> ReadStoryboards::read(const std::string& path,
                                                    const std::string& name) {
  auto found = byPath_.find(path);
  if (found == byPath_.end()) found = byPath_.emplace(path, readStoryboard(path, name)).first;
  return found->second;
}

}  // namespace model

Id NSStoryboard::instantiateControllerWithIdentifier(const std::string& identifier) {
  auto found = state_->scenes.find(identifier);
  if (found == state_->scenes.end()) return nullptr;
  model::ArchiveBuilder builder;
  return builder.build(found->second);
}

namespace model {

Id instantiateApplicationDelegate(NSStoryboard& storyboard) {
  const auto& delegate = NSStoryboard::State::of(storyboard).applicationDelegate;
  if (!delegate) return nullptr;
  ArchiveBuilder builder;
  return builder.build(*delegate);
}

}  // namespace model
