/*
 * Small helpers for tests that draw on or look at an X display: they open a connection, make a
 * one-colour image and read back one screen pixel.
 */
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/geometry.h"
#include "platform/desktop/x11/screenshot.h"
#include "tests/support/desktop_session.h"

// A connection of the app's to the session's display.
inline std::unique_ptr<x11::Connection> connectTo(const DesktopSession& session) {
  return x11::openConnection(session.display().c_str());
}

// An image of one opaque colour, 0xRRGGBB.
inline cairo_surface_t* solidImage(int width, int height, std::uint32_t rgb) {
  // The caller owns the surface returned and has to destroy it.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(image);
  // Each byte becomes a fraction of 255: 0x33 is 51, which gives 0.2.
  cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return image;
}

// The colour (0xRRGGBB) the screen shows at POINT.
inline std::uint32_t screenColourAt(x11::Connection& connection, x11::Point point) {
  cairo_surface_t* shot = x11::captureScreen(connection, {point.x, point.y, 1, 1});
  // No real colour can equal this value, since the mask below keeps results within 0xFFFFFF.
  if (!shot) return 0xFFFFFFFF;
  cairo_surface_flush(shot);
  std::uint32_t pixel = *reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(shot));
  cairo_surface_destroy(shot);
  return pixel & 0xFFFFFF;
}

inline x11::Point centreOf(const x11::Rect& rect) {
  return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}
