/*
 * Draws one screen of the simulated Mac and writes it as a PNG. Each step that fails throws a
 * CommandError, so the closing message appears only once the file is written.
 */
#include "console/sim/screenshot_command.h"

#include "console/command_error.h"
#include "platform/sim/screen_drawing.h"
#include "platform/sim/world.h"

using namespace mac;

void takeScreenshot(sim::World& world, ConsoleOutput& out, const std::string& path,
                    std::size_t screen, bool settled) {
  std::string fault;
  const sim::ScreenDrawing* drawing = sim::screenDrawing(world.bundlePath(), fault);
  if (!drawing) throw CommandError("cannot draw the screens: " + fault);
  render::Surface pixels;
  // Only the drawing needs the world, so the file is written after act() has returned. A surface
  // still empty by then is reported as a screen that does not exist.
  world.act([&] { pixels = drawing->screenPixels(world, screen, settled); });
  if (!pixels) throw CommandError("no screen " + std::to_string(screen));
  if (!drawing->writePng(pixels.get(), path)) throw CommandError("cannot write " + path);
  const auto [width, height] = drawing->pixelSize(pixels.get());
  out.say("screenshot of screen " + std::to_string(screen) + ": " + std::to_string(width) +
          " \u00d7 " + std::to_string(height) + " pixels in " + path);
}
