#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace render {

using Surface = std::shared_ptr<cairo_surface_t>;

// The pixels of an image file, decoded by gdk-pixbuf (PNG, JPEG, GIF, TIFF, BMP, ICO, TGA, ICNS,
// PNM, XBM and SVG with Debian's loaders), or nullptr when it cannot be read or its header
// claims more than 100 megapixels.
Surface loadImageFile(const std::string& path);

// A new image surface of that size in pixels, cleared to transparent.
Surface makeImageSurface(int width, int height);

// Writes the surface as a PNG file; false when it cannot be written.
bool writePng(cairo_surface_t* surface, const std::string& path);

}  // namespace render
