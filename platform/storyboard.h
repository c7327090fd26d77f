#pragma once

#include <memory>
#include <string>

#include "platform/bundle.h"
#include "platform/ns_object.h"

namespace mac {

// An interface archive of scenes, each instantiated on request.
class NSStoryboard : public NSObject {
 public:
  NSStoryboard();
  ~NSStoryboard() override;
  // nullptr when the bundle has no storyboard of that name.
  static std::shared_ptr<NSStoryboard> storyboardWithName(const std::string& name,
                                                          const std::shared_ptr<NSBundle>& bundle);
  // A new controller of the scene, or nullptr when there is no such scene.
  Id instantiateControllerWithIdentifier(const std::string& identifier);

  // What the host keeps for the storyboard; each host defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
