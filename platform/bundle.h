#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ns_object.h"
#include "platform/value.h"

namespace mac {

class NSBundle : public NSObject {
 public:
  static std::shared_ptr<NSBundle> mainBundle();

  explicit NSBundle(std::string bundlePath) : bundlePath_(std::move(bundlePath)) {}
  const std::string& bundlePath() const { return bundlePath_; }
  std::string resourcePath() const { return bundlePath_ + "/Contents/Resources"; }
  // The path of a resource file, or nothing when the bundle has none of that name.
  std::optional<std::string> pathForResource(const std::string& name,
                                             const std::string& extension) const;
  // An entry of the bundle's Info.plist.
  std::optional<Value> objectForInfoDictionaryKey(const std::string& key) const;

 private:
  std::string bundlePath_;
};

}  // namespace mac
