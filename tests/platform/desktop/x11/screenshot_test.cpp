/*
 * Draws a window in two known colours, captures the whole screen, writes it as a PNG and reads it
 * back to compare pixels. The round trip checks size, channel order and orientation together.
 */
#include "platform/desktop/x11/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/desktop/x11/app_window.h"
#include "render/image_file.h"
#include "tests/platform/desktop/x11/event_pump.h"
#include "tests/platform/desktop/x11/x11_test_support.h"

TEST(X11Screenshot, ReadsTheScreenBackIntoAPng) {
  DesktopSession session({.windowManager = false, .tray = false});
  auto connection = connectTo(session);
  // Left half red, right half blue, at a known place.
  auto window = x11::createWindow(*connection, x11::WindowKind::Popup, {100, 50, 40, 20}, "probe");
  cairo_t* cr = cairo_create(window->image);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 0, 0, 20, 20);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, 20, 0, 20, 20);
  cairo_fill(cr);
  cairo_destroy(cr);
  x11::showWindow(*window);
  x11::presentWindow(*window);
  // The window's opposite corners: 100 + 40 - 1 = 139 and 50 + 20 - 1 = 69. Capturing before both
  // show could catch an unfinished screen.
  ASSERT_TRUE(pumpUntil(*connection, [&] {
    return screenColourAt(*connection, {100, 50}) == 0xFF0000 &&
           screenColourAt(*connection, {139, 69}) == 0x0000FF;
  }));

  cairo_surface_t* shot = x11::captureScreen(*connection, {0, 0, 1280, 800});
  ASSERT_NE(shot, nullptr);
  // The display's number goes into the name, without its colon, to keep sessions on different
  // displays apart.
  auto path =
      std::filesystem::temp_directory_path() / ("screen-" + session.display().substr(1) + ".png");
  ASSERT_TRUE(render::writePng(shot, path.string()));
  cairo_surface_destroy(shot);

  cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
  // The pixels are in memory by now, so the file can go before an assertion ends the test.
  std::filesystem::remove(path);
  ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(read), 1280);
  EXPECT_EQ(cairo_image_surface_get_height(read), 800);
  auto pixel = [&](int x, int y) {
    auto* row = cairo_image_surface_get_data(read) + y * cairo_image_surface_get_stride(read);
    // The stride counts bytes, so the row is found before the cast; the mask drops the top byte,
    // leaving red, green and blue.
    return reinterpret_cast<std::uint32_t*>(row)[x] & 0xFFFFFF;
  };
  // Red covers columns 100 to 119, so 119 and 120 lie on either side of the seam.
  EXPECT_EQ(pixel(119, 60), 0xFF0000u);
  EXPECT_EQ(pixel(120, 60), 0x0000FFu);
  EXPECT_NE(pixel(99, 60), 0xFF0000u);  // row 0 is the top, column 0 the left
  cairo_surface_destroy(read);

  EXPECT_EQ(x11::captureScreen(*connection, {1200, 700, 200, 200}), nullptr);  // off the screen
}
