#pragma once

#include <memory>
#include <string>

#include "platform/bundle.h"
#include "platform/ns_object.h"

namespace mac {

// An interface archive of scenes, each instantiated on request.
class NSStoryboard : public NSObject {
 public:
  // nullptr when the bundle has no storyboard of that name.
  static std::shared_ptr<NSStoryboard> storyboardWithName(const std::string& name,
                                                          const std::shared_ptr<NSBundle>& bundle);
  // A new controller of the scene, or nullptr when there is no such scene.
  virtual Id instantiateControllerWithIdentifier(const std::string& identifier) = 0;
  // The object the archive names as the application's delegate, or nullptr.
  virtual Id instantiateApplicationDelegate() = 0;
};

}  // namespace mac
