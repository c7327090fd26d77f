#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/cg_image.h"
#include "platform/geometry.h"
#include "platform/value.h"

namespace mac {

// CoreGraphics window services: window levels, the window list and window captures.

using CGWindowID = std::uint32_t;
using CGWindowLevel = std::int32_t;
using CGWindowLevelKey = std::int32_t;
using CGWindowListOption = std::uint32_t;
using CGWindowImageOption = std::uint32_t;

inline constexpr CGWindowID kCGNullWindowID = 0;

inline constexpr CGWindowLevelKey kCGBaseWindowLevelKey = 0;
inline constexpr CGWindowLevelKey kCGMinimumWindowLevelKey = 1;
inline constexpr CGWindowLevelKey kCGDesktopWindowLevelKey = 2;
inline constexpr CGWindowLevelKey kCGBackstopMenuLevelKey = 3;
inline constexpr CGWindowLevelKey kCGNormalWindowLevelKey = 4;
inline constexpr CGWindowLevelKey kCGDesktopIconWindowLevelKey = 18;

inline constexpr CGWindowLevel kCGBaseWindowLevel = 0;
inline constexpr CGWindowLevel kCGMinimumWindowLevel = std::numeric_limits<std::int32_t>::min();
inline constexpr CGWindowLevel kCGDesktopWindowLevel = kCGMinimumWindowLevel + 20;
inline constexpr CGWindowLevel kCGDesktopIconWindowLevel = -2147483603;
inline constexpr CGWindowLevel kCGBackstopMenuLevel = -20;
inline constexpr CGWindowLevel kCGNormalWindowLevel = 0;

inline constexpr CGWindowListOption kCGWindowListOptionAll = 0;
inline constexpr CGWindowListOption kCGWindowListOptionOnScreenOnly = 1 << 0;
inline constexpr CGWindowListOption kCGWindowListOptionIncludingWindow = 1 << 3;

inline constexpr CGWindowImageOption kCGWindowImageDefault = 0;
inline constexpr CGWindowImageOption kCGWindowImageBestResolution = 1 << 3;
inline constexpr CGWindowImageOption kCGWindowImageNominalResolution = 1 << 4;

// The null rectangle: for a capture, the captured window's own bounds.
inline constexpr CGRect CGRectNull = {
    {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()}, {0, 0}};
inline bool CGRectIsNull(const CGRect& rect) {
  return rect.origin.x == CGRectNull.origin.x && rect.origin.y == CGRectNull.origin.y;
}

// The level number of a level key; the base level for a key that names none.
CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key);

// One dictionary per window, front to back ("kCGWindowNumber", "kCGWindowOwnerName",
// "kCGWindowName", "kCGWindowLayer", "kCGWindowBounds", ...); nothing when the window server
// cannot give the list. Relative to no window (kCGNullWindowID) only.
std::optional<Value::Array> CGWindowListCopyWindowInfo(CGWindowListOption option,
                                                       CGWindowID relativeToWindow);

// An image of what the windows show inside the bounds (CGRectNull: the window's own bounds);
// nullptr when it cannot be made. Captures of one window (kCGWindowListOptionIncludingWindow).
CGImageRef CGWindowListCreateImage(CGRect screenBounds, CGWindowListOption listOption,
                                   CGWindowID windowID, CGWindowImageOption imageOption);

}  // namespace mac
