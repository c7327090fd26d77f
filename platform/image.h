#pragma once

#include <memory>
#include <string>

#include "platform/geometry.h"
#include "platform/ns_object.h"

class NSImage : public NSObject {
 public:
  // The named image of the main bundle's resources, or nullptr.
  static std::shared_ptr<NSImage> imageNamed(const std::string& name);

  NSImage(std::string name, NSSize size) : name_(std::move(name)), size_(size) {}
  const std::string& name() const { return name_; }
  NSSize size() const { return size_; }

 private:
  std::string name_;
  NSSize size_;
};
