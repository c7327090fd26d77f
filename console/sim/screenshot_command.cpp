#include "console/sim/screenshot_command.h"

#include "console/command_error.h"
#include "platform/sim/screen_picture.h"
#include "platform/sim/world.h"

using namespace mac;

void takeScreenshot(sim::World& world, ConsoleOutput& out, const std::string& path,
                    std::size_t screen, bool settled) {
  render::Surface pixels;
  world.act([&] { pixels = sim::screenPixels(world, screen, settled); });
  if (!pixels) throw CommandError("no screen " + std::to_string(screen));
  if (!render::writePng(pixels.get(), path)) throw CommandError("cannot write " + path);
  out.say("screenshot of screen " + std::to_string(screen) + ": " +
          std::to_string(cairo_image_surface_get_width(pixels.get())) + " \u00d7 " +
          std::to_string(cairo_image_surface_get_height(pixels.get())) + " pixels in " + path);
}
