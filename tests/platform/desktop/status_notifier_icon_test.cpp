#include "platform/desktop/status_notifier_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A WIDTH × HEIGHT image of one colour, as cairo keeps it (premultiplied).
cairo_surface_t* filled(int width, int height, double red, double green, double blue,
                        double alpha) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(image);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, red, green, blue, alpha);
  cairo_paint(cr);
  cairo_destroy(cr);
  return image;
}

std::vector<std::uint8_t> pixelAt(const desktop::services::IconPixmap& pixmap, int x, int y) {
  const auto at = pixmap.argb.begin() + (y * pixmap.width + x) * 4;
  return {at, at + 4};
}

}  // namespace

TEST(StatusNotifierIcon, GivesEverySizeAsStraightArgbInNetworkOrder) {
  cairo_surface_t* image = filled(18, 18, 1.0, 0.5, 0.0, 0.5);  // half-transparent orange
  const auto pixmaps = desktop::iconPixmaps(image, {24, 48});
  cairo_surface_destroy(image);

  ASSERT_EQ(pixmaps.size(), 2u);
  for (const auto& pixmap : pixmaps) {
    SCOPED_TRACE(pixmap.width);
    EXPECT_EQ(pixmap.height, pixmap.width);
    ASSERT_EQ(pixmap.argb.size(), std::size_t(pixmap.width) * pixmap.height * 4);
    // Alpha first, then red, green, blue, not multiplied by the alpha.
    const auto centre = pixelAt(pixmap, pixmap.width / 2, pixmap.height / 2);
    EXPECT_NEAR(centre[0], 128, 1);
    EXPECT_EQ(centre[1], 255);
    EXPECT_NEAR(centre[2], 128, 2);
    EXPECT_EQ(centre[3], 0);
  }
}

TEST(StatusNotifierIcon, AWideImageKeepsItsProportionsCentredInTheSquare) {
  cairo_surface_t* image = filled(20, 10, 0, 0, 1, 1);  // opaque blue, twice as wide as high
  const auto pixmap = desktop::iconPixmaps(image, {24}).front();
  cairo_surface_destroy(image);

  // Drawn 24 × 12 from row 6: clear above and below, blue between.
  EXPECT_EQ(pixelAt(pixmap, 12, 2), (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(pixelAt(pixmap, 12, 12), (std::vector<std::uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(pixelAt(pixmap, 12, 21), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}
