#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/color.h"
#include "platform/view.h"
#include "render/image_file.h"
#include "render/render.h"
#include "tests/support/app_world.h"
#include "tests/support/screen_pixels.h"

using namespace mac;

// The renderer on its own: a view tree drawn into a surface of its own.
namespace {

constexpr CGColorRef kRed{1, 0, 0, 1};
constexpr CGColorRef kBlue{0, 0, 1, 1};
constexpr CGColorRef kNothing{0, 0, 0, 0};

std::shared_ptr<NSView> coloredView(NSRect frame, CGColorRef color) {
  auto view = std::make_shared<NSView>(frame);
  view->setWantsLayer(true);
  view->layer()->setBackgroundColor(color);
  return view;
}

class RendererTest : public ::testing::Test {
 protected:
  // Draws the view with its top-left corner at (20, 20) pixels of a 200 × 200 surface.
  render::Surface draw(const NSView& view, double scale) {
    render::Surface surface = render::makeImageSurface(200, 200);
    cairo_t* cr = cairo_create(surface.get());
    cairo_translate(cr, 20, 20);
    render::drawWindowContent(view, cr, scale);
    cairo_destroy(cr);
    return surface;
  }

  AppWorld world_;  // views and layers live in a world, with or without the app
};

TEST_F(RendererTest, NothingIsDrawnOutsideTheWindowsFrame) {
  // A 40 × 30 point content view whose subview reaches past it on every side.
  auto content = std::make_shared<NSView>(NSMakeRect(0, 0, 40, 30));
  content->addSubview(coloredView(NSMakeRect(-10, -10, 60, 50), kRed));
  auto shot = draw(*content, 2);

  // At scale 2 it covers pixels 20 to 99 across and 20 to 79 down, and nothing else.
  for (auto [x, y] : {std::pair{20, 20}, {99, 20}, {20, 79}, {99, 79}}) {
    EXPECT_PRED3(looksLike, pixelAt(shot.get(), x, y), kRed, 0.01) << x << ", " << y;
  }
  for (auto [x, y] : {std::pair{19, 50}, {100, 50}, {60, 19}, {60, 80}, {10, 10}, {150, 150}}) {
    EXPECT_PRED3(looksLike, pixelAt(shot.get(), x, y), kNothing, 0.01) << x << ", " << y;
  }
}

TEST_F(RendererTest, LayersDrawTheirShapeBorderAndSubviewsInOrderAndHiddenViewsNotAtAll) {
  auto content = std::make_shared<NSView>(NSMakeRect(0, 0, 80, 40));
  // A pill whose border is half its height wide: the border fills it.
  auto pill = coloredView(NSMakeRect(0, 20, 40, 20), kBlue);
  pill->layer()->setCornerRadius(10);
  pill->layer()->setBorderWidth(10);
  pill->layer()->setBorderColor(kRed);
  content->addSubview(pill);
  // A square under a subview of its own, the later subview on top; a hidden one left out.
  auto square = coloredView(NSMakeRect(40, 0, 40, 40), kBlue);
  square->addSubview(coloredView(NSMakeRect(10, 10, 20, 20), kRed));
  auto hidden = coloredView(NSMakeRect(0, 0, 40, 40), kRed);
  hidden->setHidden(true);
  square->addSubview(hidden);
  content->addSubview(square);
  auto shot = draw(*content, 1);

  EXPECT_PRED3(looksLike, pixelAt(shot.get(), 20 + 20, 20 + 10), kRed, 0.01);    // pill middle
  EXPECT_PRED3(looksLike, pixelAt(shot.get(), 20 + 1, 20 + 1), kNothing, 0.01);  // round corner
  EXPECT_PRED3(looksLike, pixelAt(shot.get(), 20 + 60, 20 + 20), kRed, 0.01);    // subview
  EXPECT_PRED3(looksLike, pixelAt(shot.get(), 20 + 42, 20 + 2), kBlue, 0.01);    // not hidden
}

TEST(RendererImages, ReadsPngAndJpegAndRefusesWhatIsNoImage) {
  AppWorld world;
  const auto folder = std::filesystem::temp_directory_path();
  const std::string png = (folder / "render-test-solid.png").string();
  const std::string jpeg = (folder / "render-test-solid.jpg").string();
  const std::string text = (folder / "render-test-not-an-image.png").string();
  const std::string huge = (folder / "render-test-huge.ppm").string();
  writeSolidImage(png, 4, 3, {0.2, 0.4, 0.8, 1}, "png");
  writeSolidImage(jpeg, 4, 3, {0.2, 0.4, 0.8, 1}, "jpeg");
  std::ofstream(text) << "not an image";
  // A header that claims 1.2 GB of pixels in a file of a few bytes.
  std::ofstream(huge) << "P6\n20000 20000\n255\n\x10\x20\x30";

  for (const auto& path : {png, jpeg}) {
    auto image = render::loadImageFile(path);
    ASSERT_TRUE(image) << path;
    EXPECT_EQ(cairo_image_surface_get_width(image.get()), 4);
    EXPECT_EQ(cairo_image_surface_get_height(image.get()), 3);
    EXPECT_PRED3(looksLike, pixelAt(image.get(), 3, 2), (CGColorRef{0.2, 0.4, 0.8, 1}), 0.03);
  }
  EXPECT_FALSE(render::loadImageFile(text));
  EXPECT_FALSE(render::loadImageFile(huge));
  EXPECT_FALSE(render::loadImageFile((folder / "render-test-missing.png").string()));
  for (const auto& path : {png, jpeg, text, huge}) std::filesystem::remove(path);
}

// A written PNG reads back as the pixels it was made of: opaque ones (written without alpha)
// and see-through ones (written straight, from cairo's premultiplied words).
TEST(RendererImages, WritesPngsThatReadBackAsTheirPixels) {
  const auto folder = std::filesystem::temp_directory_path();
  const std::string path = (folder / "render-test-written.png").string();
  for (double alpha : {1.0, 0.5}) {
    render::Surface image = render::makeImageSurface(64, 3);
    cairo_t* cr = cairo_create(image.get());
    cairo_set_source_rgba(cr, 0.2, 0.4, 0.8, alpha);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 1, 0, 0, alpha);
    cairo_rectangle(cr, 10, 1, 20, 2);
    cairo_fill(cr);
    cairo_destroy(cr);
    ASSERT_TRUE(render::writePng(image.get(), path));

    auto read = render::loadImageFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(cairo_image_surface_get_width(read.get()), 64);
    EXPECT_EQ(cairo_image_surface_get_height(read.get()), 3);
    for (auto [x, y] : {std::pair{0, 0}, {63, 2}, {10, 1}, {29, 2}, {30, 2}}) {
      const Pixel written = pixelAt(image.get(), x, y);
      EXPECT_PRED3(looksLike, pixelAt(read.get(), x, y),
                   (CGColorRef{written.red, written.green, written.blue, written.alpha}), 0.01)
          << "alpha " << alpha << " at " << x << "," << y;
    }
  }
  std::filesystem::remove(path);

  // Where no file can be made, nothing is written and the caller hears of it.
  render::Surface image = render::makeImageSurface(4, 4);
  EXPECT_FALSE(render::writePng(image.get(), (folder / "render-test-missing" / "x.png").string()));
  EXPECT_FALSE(render::writePng(image.get(), folder.string()));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
