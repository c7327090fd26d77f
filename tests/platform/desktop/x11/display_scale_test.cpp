/*
 * Feeds hand-made settings to the scale calculation, with no display involved, and checks the
 * whole number it picks. A usable GDK_SCALE wins over Xft.dpi, and an unusable one is passed over.
 * The monitor's size is tried by itself.
 */
#include "platform/desktop/x11/display_scale.h"

#include <gtest/gtest.h>

namespace {

// Density is pixels / millimetres * 25.4: 3840 over 597 mm is about 163 dpi and gives 1, over 344
// mm about 284 dpi and gives 2. The 1920 by 1080 case has about 244 dpi and still gives 1.
x11::ScaleSettings physical(double width, double height, double widthMm, double heightMm) {
  x11::ScaleSettings settings;
  settings.widthPixels = width;
  settings.heightPixels = height;
  settings.widthMillimetres = widthMm;
  settings.heightMillimetres = heightMm;
  return settings;
}

x11::ScaleSettings withGdkScale(std::string value, std::optional<double> dpi = std::nullopt) {
  x11::ScaleSettings settings;
  settings.gdkScale = std::move(value);
  settings.xftDpi = dpi;
  return settings;
}

// The expected scales follow dpi / 96, rounded: 120 / 96 = 1.25 gives 1, 144 / 96 = 1.5 gives 2.
x11::ScaleSettings withDpi(double dpi) {
  x11::ScaleSettings settings;
  settings.xftDpi = dpi;
  return settings;
}

TEST(DisplayScale, TheDesktopsSettingsInOrder) {
  const struct {
    const char* what;
    x11::ScaleSettings settings;
    int scale;
  } cases[] = {
      {"nothing said", {}, 1},
      {"GDK_SCALE over Xft.dpi", withGdkScale("3", 96), 3},
      {"GDK_SCALE not a number: Xft.dpi", withGdkScale("2x", 192), 2},
      {"GDK_SCALE 0: Xft.dpi", withGdkScale("0", 96), 1},
      {"GDK_SCALE empty", withGdkScale(""), 1},
      {"Xft.dpi 96", withDpi(96), 1},
      {"Xft.dpi 192", withDpi(192), 2},
      {"Xft.dpi 120 rounds down", withDpi(120), 1},
      {"Xft.dpi 144 rounds up", withDpi(144), 2},
      {"Xft.dpi below 96 is still 1", withDpi(48), 1},
      {"a 27-inch 4K monitor", physical(3840, 2160, 597, 336), 1},
      {"a 15-inch 4K monitor", physical(3840, 2160, 344, 193), 2},
      {"dense but short", physical(1920, 1080, 200, 112), 1},
      {"no physical size", physical(3840, 2160, 0, 0), 1},
  };
  // A failed row does not stop the loop, so its text is needed to tell which one it was.
  for (const auto& [what, settings, scale] : cases)
    EXPECT_EQ(x11::scaleFrom(settings), scale) << what;
}

}  // namespace
