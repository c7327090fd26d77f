// The popover that opens by itself after launch shows what it shows once everything in it has
// settled: its switches drawn whole, not the frames they were decoded with.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"

namespace {

namespace fs = std::filesystem;

// Owns the surface, so copying is disabled to keep it from being destroyed twice. When a file
// cannot be loaded cairo returns a surface in an error state and not null, so valid() has to be
// checked before at().
struct Picture {
  explicit Picture(const fs::path& file)
      : image(cairo_image_surface_create_from_png(file.c_str())) {}
  ~Picture() { cairo_surface_destroy(image); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool valid() const { return cairo_surface_status(image) == CAIRO_STATUS_SUCCESS; }
  // Expects a four-byte pixel format and coordinates inside the image, as nothing is checked. Rows
  // are a stride apart, which may be more than the width times four. The mask drops the top byte,
  // so 0xFF102030 gives 0x102030.
  std::uint32_t at(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    std::uint32_t pixel;
    std::memcpy(&pixel, row + 4 * x, sizeof pixel);
    return pixel & 0xFFFFFF;
  }
  cairo_surface_t* image;
};

TEST(FirstPopoverProgram, ShowsItsSwitchesAsTheyAreOnceSettled) {
  DesktopSession session;
  // The process id keeps runs that overlap out of each other's folder.
  const fs::path folder =
      fs::temp_directory_path() / ("first-popover-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path first = folder / "first.png";
  const fs::path settled = folder / "settled.png";
  // A switch flipped twice is laid out anew and back where it was.
  std::ofstream(folder / "script") << "wait 1\nscreenshot " << first.string()
                                   << "\nclick switch desktop-icons\nclick switch desktop-icons\n"
                                      "wait 1\nscreenshot "
                                   << settled.string() << "\nstate\n";
  const ToolOutcome ran =
      runTool({STAGECURTAIN_PROGRAM, "--desktop", "--script", (folder / "script").string(),
               "--defaults", (folder / "defaults.plist").string()},
              {{"DISPLAY", session.display()}, {"XDG_CONFIG_HOME", (folder / "config").string()}},
              std::chrono::seconds(60));
  ASSERT_EQ(ran.status, 0) << ran.output << ran.errors;
  std::istringstream lines(ran.output);
  nlohmann::json state;
  // Other output is passed over and the last matching line wins. With none, the state stays null
  // and get<bool>() below throws.
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("{\"")) state = nlohmann::json::parse(line);
  ASSERT_TRUE(state["popover"]["shown"].get<bool>()) << ran.output;

  const Picture before(first);
  const Picture after(settled);
  ASSERT_TRUE(before.valid() && after.valid());
  // The popover's frame, from the Mac's bottom-left origin to X's top left.
  const auto frame = state["popover"]["frame"];
  const int screenHeight = cairo_image_surface_get_height(before.image);
  const int left = frame[0].get<int>();
  // The frame is x, y, width and height with y counted from the bottom. On a screen 800 high, a
  // frame at y 500 that is 200 high starts at row 100.
  const int top = screenHeight - frame[1].get<int>() - frame[3].get<int>();
  int differing = 0;
  // Only the popover's own rectangle is compared, so changes elsewhere on the screen do not count.
  for (int y = top; y < top + frame[3].get<int>(); ++y)
    for (int x = left; x < left + frame[2].get<int>(); ++x)
      if (before.at(x, y) != after.at(x, y)) ++differing;
  EXPECT_EQ(differing, 0) << "pixels of the first popover unlike its settled picture";
  fs::remove_all(folder);
}

}  // namespace
