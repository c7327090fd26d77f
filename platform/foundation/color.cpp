/*
 * Builds colours from catalog names or hex text and prints them back in the same forms. The named
 * constructors and the archive reader go through one lookup table, so a name means the same
 * components everywhere. A catalog colour carries its name and prints as that name; other colours
 * carry an empty name and print as hex.
 */
#include "platform/color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

using namespace mac;

namespace {

struct CatalogColor {
  const char* name;
  CGColorRef components;
};

// The catalog colours in their sRGB values (light appearance).
constexpr CatalogColor kCatalog[] = {
    {"lightGrayColor", {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}},
    {"whiteColor", {1, 1, 1, 1}},
    {"blackColor", {0, 0, 0, 1}},
    {"grayColor", {0.5, 0.5, 0.5, 1}},
    {"blueColor", {0, 0, 1, 1}},
    {"systemBlueColor", {0, 122.0 / 255, 1, 1}},
};

// The match is exact and case-sensitive; an unknown name gives nothing, which lets the caller try
// hex next.
std::optional<CatalogColor> catalogColorNamed(std::string_view name) {
  for (const CatalogColor& color : kCatalog) {
    if (name == color.name) return color;
  }
  return std::nullopt;
}

// Reads the digits as one base-16 number and scales it for a two-digit pair: "7A" is 7 * 16 + 10 =
// 122, giving 122 / 255, about 0.478. The casts to unsigned char matter because the character
// tests are undefined for negative values.
std::optional<CGFloat> hexComponent(std::string_view digits) {
  unsigned value = 0;
  for (char digit : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(digit))) return std::nullopt;
    const int nibble = std::isdigit(static_cast<unsigned char>(digit))
                           ? digit - '0'
                           : std::tolower(static_cast<unsigned char>(digit)) - 'a' + 10;
    value = value * 16 + static_cast<unsigned>(nibble);
  }
  return value / 255.0;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<CGColorRef> colorFromHex(std::string_view text) {
  // Only lengths 7 and 9 pass, so the loop below always cuts whole pairs of digits.
  if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) {
    return std::nullopt;
  }
  CGFloat components[4] = {0, 0, 0, 1};
  // Pairs start at 1, 3, 5 and, for nine characters only, 7. With seven characters the loop stops
  // before index 3, and alpha keeps its default of 1.
  for (std::size_t index = 0; 1 + 2 * index < text.size(); ++index) {
    auto component = hexComponent(text.substr(1 + 2 * index, 2));
    if (!component) return std::nullopt;
    components[index] = *component;
  }
  return CGColorRef{components[0], components[1], components[2], components[3]};
}

// The name must be in kCatalog: the result is dereferenced without a check.
NSColor catalogColor(const char* name) {
  return *NSColor::colorWithArchivedValue(Value(name));
}

}  // namespace

NSColor NSColor::lightGrayColor() {
  return catalogColor("lightGrayColor");
}
NSColor NSColor::whiteColor() {
  return catalogColor("whiteColor");
}
NSColor NSColor::blackColor() {
  return catalogColor("blackColor");
}
NSColor NSColor::grayColor() {
  return catalogColor("grayColor");
}
NSColor NSColor::blueColor() {
  return catalogColor("blueColor");
}
NSColor NSColor::systemBlueColor() {
  return catalogColor("systemBlueColor");
}

std::optional<NSColor> NSColor::colorWithArchivedValue(const Value& value) {
  const std::string* text = value.asString();
  if (!text) return std::nullopt;
  if (auto catalog = catalogColorNamed(*text)) return NSColor(catalog->components, catalog->name);
  if (auto components = colorFromHex(*text)) return NSColor(*components, "");
  return std::nullopt;
}

NSColor NSColor::colorWithAlphaComponent(CGFloat alpha) const {
  CGColorRef components = components_;
  components.alpha = alpha;
  // The name is dropped because it stands for the catalog's own alpha. Blue at alpha 0.5 therefore
  // prints as #0000FF80, since 127.5 rounds to 128.
  return NSColor(components, "");
}

std::string NSColor::description() const {
  return name_.empty() ? CGColorDescription(components_) : name_;
}

std::string mac::CGColorDescription(const CGColorRef& color) {
  // Clamping keeps each component within 0 to 255, so it always prints as two digits.
  auto byte = [](CGFloat component) {
    return static_cast<unsigned>(std::lround(std::clamp(component, 0.0, 1.0) * 255));
  };
  // Room for '#', eight digits and the closing NUL.
  char text[10];
  // The rounded alpha decides: 0.999 becomes 255 and takes the short form.
  if (byte(color.alpha) == 255) {
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(color.red), byte(color.green),
                  byte(color.blue));
  } else {
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(color.red), byte(color.green),
                  byte(color.blue), byte(color.alpha));
  }
  return text;
}
