#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/model/archive.h"
#include "platform/storyboard.h"

namespace mac {

// A storyboard: its description, from which each scene is built when it is instantiated.
struct NSStoryboard::State {
  model::StoryboardDescription description;

  static State& of(NSStoryboard& storyboard) { return *storyboard.state_; }
};

}  // namespace mac

namespace model {

// The object the storyboard names as the application's delegate, or nullptr: what
// NSApplicationMain makes from the main storyboard.
mac::Id instantiateApplicationDelegate(mac::NSStoryboard& storyboard);

// The storyboard that TEXT describes; throws std::exception when TEXT is not one.
std::shared_ptr<mac::NSStoryboard> parseStoryboard(std::string_view text);

// Reads the storyboard file at PATH (named NAME in messages); a packaging error when it is not
// one. Where NSStoryboard::storyboardWithName finds it, and whether it reads it again, is the
// host's.
std::shared_ptr<mac::NSStoryboard> readStoryboard(const std::string& path, const std::string& name);

// The storyboards a process has read, by path: a host that keeps one per process reads each
// file once, however often the app asks for it.
class ReadStoryboards {
 public:
  // The storyboard read from PATH before, else read now.
  std::shared_ptr<mac::NSStoryboard> read(const std::string& path, const std::string& name);

 private:
  std::map<std::string, std::shared_ptr<mac::NSStoryboard>> byPath_;
};

}  // namespace model
