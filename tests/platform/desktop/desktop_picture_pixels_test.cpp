/*
 * Checks which colour lands on which pixel when a desktop background is drawn for one monitor. The
 * fixture writes a small two-coloured PNG, shownAs describes its placement, desktopPicturePixels
 * draws the result into a cairo surface, and colourAt samples it. With red on the left and blue on
 * the right, one sample tells both whether the picture covers a point and which half lies there.
 */
#include "platform/desktop/desktop_picture_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace {

using desktop::PixelRect;

constexpr std::uint32_t kRed = 0xff0000;
constexpr std::uint32_t kBlue = 0x0000ff;
constexpr std::uint32_t kGreen = 0x00ff00;  // the background colour

// The picture placed so on the green background.
desktop::services::ShownWallpaper shownAs(const std::string& picture, const std::string& options) {
  desktop::services::ShownWallpaper shown;
  shown.picture = picture;
  shown.placement = options;
  // The same colour as kGreen, so pixels the picture leaves uncovered compare equal to it.
  shown.colour = "#00ff00";
  return shown;
}

std::uint32_t colourAt(cairo_surface_t* pixels, int x, int y) {
  cairo_surface_flush(pixels);
  // The stride counts bytes, so the row is found before the cast to 32-bit pixels. The mask drops
  // the top byte and leaves 0xRRGGBB. Nothing checks x and y: they must lie inside the surface.
  auto* row = cairo_image_surface_get_data(pixels) + y * cairo_image_surface_get_stride(pixels);
  return reinterpret_cast<std::uint32_t*>(row)[x] & 0xffffff;
}

// A picture of 40 × 20 pixels: its left half red, its right half blue.
class DesktopPicturePixelsTest : public testing::Test {
 protected:
  DesktopPicturePixelsTest() {
    render::Surface image = render::makeImageSurface(40, 20);
    cairo_t* cr = cairo_create(image.get());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 20, 20);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 20, 0, 20, 20);
    cairo_fill(cr);
    cairo_destroy(cr);
    render::writePng(image.get(), picture_);
  }
  ~DesktopPicturePixelsTest() override { std::filesystem::remove(picture_); }

  // The process id keeps concurrent test processes apart. This initialiser runs before the
  // constructor body, which writes to the path.
  std::string picture_ = std::filesystem::temp_directory_path() /
                         ("stagecurtain-picture-" + std::to_string(getpid()) + ".png");
};

TEST_F(DesktopPicturePixelsTest, EachOptionPlacesThePictureAsTheDesktopDoes) {
  struct Point {
    int x, y;
    std::uint32_t colour;
  };
  struct Case {
    const char* options;
    std::vector<Point> points;
  };
  // Zoom scales by 4 to 160 × 80 and cuts 40 pixels off each side, so red meets blue at x = 40.
  // Scaled doubles to 80 × 40 and fills rows 20 to 59. Centered covers x 20 to 59 and y 30 to 49.
  // Wallpaper tiles from the top left corner: x = 45 is column 5 of the second tile, hence red.
  const Case cases[] = {
      {"zoom", {{0, 0, kRed}, {75, 75, kBlue}, {79, 79, kBlue}, {5, 75, kRed}}},
      {"scaled",
       {{5, 5, kGreen}, {0, 20, kRed}, {79, 59, kBlue}, {5, 19, kGreen}, {75, 60, kGreen}}},
      {"stretched", {{0, 0, kRed}, {75, 5, kBlue}, {79, 79, kBlue}, {5, 75, kRed}}},
      {"centered", {{5, 5, kGreen}, {25, 35, kRed}, {55, 35, kBlue}, {65, 35, kGreen}}},
      {"wallpaper", {{5, 5, kRed}, {25, 5, kBlue}, {45, 25, kRed}, {65, 65, kBlue}}},
      {"none", {{5, 5, kGreen}, {75, 75, kGreen}}},
  };
  for (const Case& test : cases) {
    render::Surface pixels = desktop::desktopPicturePixels(shownAs(picture_, test.options),
                                                           {0, 0, 80, 80}, {0, 0, 80, 80});
    ASSERT_TRUE(pixels);
    EXPECT_EQ(cairo_image_surface_get_width(pixels.get()), 80);
    EXPECT_EQ(cairo_image_surface_get_height(pixels.get()), 80);
    for (const Point& point : test.points) {
      EXPECT_EQ(colourAt(pixels.get(), point.x, point.y), point.colour)
          << test.options << " at " << point.x << ", " << point.y;
    }
  }
}

TEST_F(DesktopPicturePixelsTest, SpannedLaysOnePictureOverEveryMonitor) {
  // Twice as wide as high, like the picture, so a scale of 4 fits exactly and the colours meet at
  // x = 80, where the monitors do.
  PixelRect desktop{0, 0, 160, 80};
  render::Surface left =
      desktop::desktopPicturePixels(shownAs(picture_, "spanned"), {0, 0, 80, 80}, desktop);
  render::Surface right =
      desktop::desktopPicturePixels(shownAs(picture_, "spanned"), {80, 0, 80, 80}, desktop);
  EXPECT_EQ(colourAt(left.get(), 5, 5), kRed);
  EXPECT_EQ(colourAt(left.get(), 75, 75), kRed);
  EXPECT_EQ(colourAt(right.get(), 5, 5), kBlue);
  EXPECT_EQ(colourAt(right.get(), 75, 75), kBlue);
}

TEST_F(DesktopPicturePixelsTest, APictureThatCannotBeLoadedLeavesTheColour) {
  render::Surface pixels = desktop::desktopPicturePixels(shownAs("/no/such/picture.png", "zoom"),
                                                         {0, 0, 80, 80}, {0, 0, 80, 80});
  EXPECT_EQ(colourAt(pixels.get(), 40, 40), kGreen);
}

// MATE's own default: a gradient from the first colour at the top to the second at the bottom,
// around a picture that does not fill the monitor.
TEST_F(DesktopPicturePixelsTest, TheBackgroundIsAGradientWhereTheDesktopSaysSo) {
  desktop::services::ShownWallpaper shown = shownAs(picture_, "centered");
  shown.colour = "#ff0000";
  shown.secondColour = "#0000ff";
  for (const char* shading : {"vertical-gradient", "horizontal-gradient"}) {
    shown.shading = shading;
    render::Surface pixels = desktop::desktopPicturePixels(shown, {0, 0, 80, 80}, {0, 0, 80, 80});
    // The limits leave room for an end pixel that is blended slightly towards the other colour.
    auto mostlyRed = [](std::uint32_t colour) {
      return colour >> 16 > 0xf0 && (colour & 0xff) < 0x10;
    };
    auto mostlyBlue = [](std::uint32_t colour) {
      return colour >> 16 < 0x10 && (colour & 0xff) > 0xf0;
    };
    EXPECT_TRUE(mostlyRed(colourAt(pixels.get(), 0, 0))) << shading;
    EXPECT_TRUE(mostlyBlue(shown.shading == "vertical-gradient" ? colourAt(pixels.get(), 0, 79)
                                                                : colourAt(pixels.get(), 79, 0)))
        << shading;
    // The other corner on the starting edge must still be red, which tells the two directions
    // apart. Corners are sampled because the centred picture is itself red and blue.
    EXPECT_TRUE(mostlyRed(shown.shading == "vertical-gradient" ? colourAt(pixels.get(), 79, 0)
                                                               : colourAt(pixels.get(), 0, 79)))
        << shading;
  }
}

}  // namespace
