/*
 * Keeps each storyboard as a parsed description and builds objects from it only on request. Text
 * or a file is parsed into the NSStoryboard's state; the two instantiate functions then look up a
 * scene or the application delegate there and hand it to a new ArchiveBuilder. Because the
 * description is only read, one storyboard can serve repeated requests, each with its own build.
 */
#include "platform/model/storyboard.h"
#include "platform/model/host_contract.h"

#include <exception>

using namespace mac;

NSStoryboard::NSStoryboard() : state_(std::make_unique<State>()) {}

NSStoryboard::~NSStoryboard() = default;

namespace model {

std::shared_ptr<NSStoryboard> parseStoryboard(std::string_view text) {
  auto storyboard = std::make_shared<NSStoryboard>();
  NSStoryboard::State::of(*storyboard).description = parseStoryboardDescription(text);
  return storyboard;
}

std::shared_ptr<NSStoryboard> readStoryboard(const std::string& path, const std::string& name) {
  auto storyboard = std::make_shared<NSStoryboard>();
  try {
    NSStoryboard::State::of(*storyboard).description = readStoryboardDescription(path);
  } catch (const std::exception& error) {
    // The exception's text goes into the message, so the report carries both the storyboard's name
    // and the reason.
    model::hostContract().fatalPackagingError("readable storyboard " + name + " (" + error.what() +
                                              ")");
  }
  return storyboard;
}

std::shared_ptr<NSStoryboard> ReadStoryboards::read(const std::string& path,
                                                    const std::string& name) {
  auto found = byPath_.find(path);
  // The key is the path as spelled, so two spellings of one file are read separately. The name
  // matters only on the first read, for the error message.
  if (found == byPath_.end()) found = byPath_.emplace(path, readStoryboard(path, name)).first;
  return found->second;
}

}  // namespace model

Id NSStoryboard::instantiateControllerWithIdentifier(const std::string& identifier) {
  auto found = state_->description.scenes.find(identifier);
  // An unknown identifier gives nullptr, not an error.
  if (found == state_->description.scenes.end()) return nullptr;
  model::ArchiveBuilder builder;
  return builder.build(found->second);
}

namespace model {

Id instantiateApplicationDelegate(NSStoryboard& storyboard) {
  const auto& delegate = NSStoryboard::State::of(storyboard).description.applicationDelegate;
  if (!delegate) return nullptr;
  ArchiveBuilder builder;
  return builder.build(*delegate);
}

}  // namespace model
