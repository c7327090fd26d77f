/*
 * Finds a storyboard's file in the given bundle and reads it through the host's shared
 * ReadStoryboards, or gives nullptr when there is no such file.
 */
#include "platform/model/storyboard.h"
#include "platform/bundle.h"
#include "platform/desktop/host.h"

using namespace mac;

std::shared_ptr<NSStoryboard> NSStoryboard::storyboardWithName(
    const std::string& name, const std::shared_ptr<NSBundle>& bundle) {
  auto path = bundle->pathForResource(name, "storyboard");
  if (!path) return nullptr;
  return desktop::Host::current().state<model::ReadStoryboards>().read(*path, name);
}
