#pragma once

#include <optional>
#include <string>

#include "platform/geometry.h"
#include "platform/value.h"

namespace mac {

// A Core Graphics colour: sRGB components and alpha, each from 0 to 1.
struct CGColor {
  CGFloat red = 0;
  CGFloat green = 0;
  CGFloat blue = 0;
  CGFloat alpha = 1;
  bool operator==(const CGColor&) const = default;
};
using CGColorRef = CGColor;

// An AppKit colour. Catalog colours keep their name, so that they print as "lightGrayColor".
class NSColor {
 public:
  static NSColor lightGrayColor();
  static NSColor whiteColor();
  static NSColor blackColor();
  static NSColor grayColor();
  static NSColor blueColor();
  static NSColor systemBlueColor();

  // A colour as an interface archive writes it: a catalog name ("lightGrayColor") or
  // "#RRGGBB" / "#RRGGBBAA"; nothing for anything else.
  static std::optional<NSColor> colorWithArchivedValue(const Value& value);

  NSColor colorWithAlphaComponent(CGFloat alpha) const;
  CGColorRef CGColor() const { return components_; }

  // The catalog name, else "#RRGGBB" (or "#RRGGBBAA" when not opaque).
  std::string description() const;

  // Colours are equal when their components are, whatever their names.
  bool operator==(const NSColor& other) const { return components_ == other.components_; }

 private:
  NSColor(CGColorRef components, std::string name)
      : components_(components), name_(std::move(name)) {}

  CGColorRef components_;
  std::string name_;
};

// The printed form of a Core Graphics colour: "#RRGGBB" or "#RRGGBBAA".
std::string CGColorDescription(const CGColorRef& color);

}  // namespace mac
