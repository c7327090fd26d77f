#include <map>

#include "platform/bundle.h"
#include "platform/desktop/host.h"
#include "platform/model/storyboard.h"

using namespace mac;

namespace {

// The storyboards the app has read, by path: each file is read once.
struct ReadStoryboards {
  std::map<std::string, std::shared_ptr<NSStoryboard>> byPath;
};

}  // namespace

std::shared_ptr<NSStoryboard> NSStoryboard::storyboardWithName(
    const std::string& name, const std::shared_ptr<NSBundle>& bundle) {
  auto path = bundle->pathForResource(name, "storyboard");
  if (!path) return nullptr;
  auto& read = desktop::Host::current().state<ReadStoryboards>().byPath;
  auto found = read.find(*path);
  if (found == read.end()) found = read.emplace(*path, model::readStoryboard(*path, name)).first;
  return found->second;
}
