#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ns_object.h"
#include "platform/value.h"

namespace mac {

// A folder laid out as an application bundle.
class NSBundle : public NSObject {
 public:
  static std::shared_ptr<NSBundle> mainBundle();

  explicit NSBundle(std::string bundlePath);
  ~NSBundle() override;

  const std::string& bundlePath() const;
  std::string resourcePath() const;
  // The path of a resource file, or nothing when the bundle has none of that name.
  std::optional<std::string> pathForResource(const std::string& name,
                                             const std::string& extension) const;
  // An entry of the bundle's Info.plist.
  std::optional<Value> objectForInfoDictionaryKey(const std::string& key) const;

  // Where the bundle is; the model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
