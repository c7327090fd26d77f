#include "render/image_file.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace render {
namespace {

Surface adopt(cairo_surface_t* surface) {
  return Surface(surface, &cairo_surface_destroy);
}

// gdk-pixbuf gives straight RGB(A) bytes; cairo wants native-endian premultiplied ARGB words.
Surface surfaceFromPixbuf(GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* source = gdk_pixbuf_read_pixels(pixbuf);

  Surface surface = makeImageSurface(width, height);
  if (!surface) return nullptr;
  // Pending cairo drawing must be finished before the bytes are written directly, and cairo told
  // afterwards that they changed.
  cairo_surface_flush(surface.get());
  unsigned char* target = cairo_image_surface_get_data(surface.get());
  const int targetStride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by stride, because either side may pad a row beyond its pixels.
    const guchar* in = source + y * sourceStride;
    auto* out = reinterpret_cast<std::uint32_t*>(target + y * targetStride);
    for (int x = 0; x < width; ++x, in += channels) {
      const std::uint32_t a = alpha ? in[3] : 255;
      // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100, and at
      // alpha 255 the colour stays unchanged.
      auto premultiplied = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      out[x] = (a << 24) | (premultiplied(in[0]) << 16) | (premultiplied(in[1]) << 8) |
               premultiplied(in[2]);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace

Surface makeImageSurface(int width, int height) {
  Surface surface = adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  // On failure cairo returns an error surface, not null, so only the status tells.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return surface;
}

namespace {

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::FILE* file = nullptr;
  ~PngWriter() {
    png_destroy_write_struct(&png, &info);
    if (file) std::fclose(file);
  }
};

// Cairo's native-endian premultiplied ARGB words as straight RGBA bytes.
void straightRow(const std::uint32_t* in, int width, unsigned char* out) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t pixel = in[x];
    const std::uint32_t a = pixel >> 24;
    std::uint32_t r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
    if (a != 255 && a != 0) {
      r = (r * 255 + a / 2) / a;
      g = (g * 255 + a / 2) / a;
      b = (b * 255 + a / 2) / a;
    }
    *out++ = static_cast<unsigned char>(r);
    *out++ = static_cast<unsigned char>(g);
    *out++ = static_cast<unsigned char>(b);
    *out++ = static_cast<unsigned char>(a);
  }
}

bool opaque(const unsigned char* data, int width, int height, int stride) {
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x)
      if (row[x] >> 24 != 255) return false;
  }
  return true;
}

}  // namespace

// A screenshot is millions of pixels of large flat areas: zlib's fastest level with the cheap
// SUB filter writes it many times faster than the default level and filters, a little larger.
// Writes into the file WRITER has open.
static bool encodePng(cairo_surface_t* surface, PngWriter& writer) {
  cairo_surface_flush(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data || width <= 0 || height <= 0) return false;
  const bool alpha = format == CAIRO_FORMAT_ARGB32 && !opaque(data, width, height, stride);

  writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!writer.png) return false;
  writer.info = png_create_info_struct(writer.png);
  if (!writer.info) return false;
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
  // libpng reports a failure (a full disk) by jumping back here.
  if (setjmp(png_jmpbuf(writer.png))) return false;
  png_init_io(writer.png, writer.file);
  png_set_IHDR(writer.png, writer.info, width, height, 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(writer.png, 1);
  png_set_filter(writer.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_strategy(writer.png, Z_RLE);
  png_write_info(writer.png, writer.info);
  if (!alpha) {
    // Opaque rows go as they are: libpng drops the unused byte and swaps to RGB itself.
    png_set_bgr(writer.png);
    png_set_filler(writer.png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < height; ++y) png_write_row(writer.png, data + y * stride);
  } else {
    for (int y = 0; y < height; ++y) {
      straightRow(reinterpret_cast<const std::uint32_t*>(data + y * stride), width, row.data());
      png_write_row(writer.png, row.data());
    }
  }
  png_write_end(writer.png, writer.info);
  const bool flushed = std::fflush(writer.file) == 0 && !std::ferror(writer.file);
  const bool closed = std::fclose(std::exchange(writer.file, nullptr)) == 0;
  return flushed && closed;
}

bool writePng(cairo_surface_t* surface, const std::string& path) {
  PngWriter writer;
  writer.file = std::fopen(path.c_str(), "wb");
  if (!writer.file) return false;
  if (encodePng(surface, writer)) return true;
  std::remove(path.c_str());  // no half-written picture stays behind
  return false;
}

// The most pixels a picture may have (a 100-megapixel photograph fits): a file's header says
// how large it is before any pixel is read, and an outside file may claim gigabytes.
constexpr long long kMostPixels = 100'000'000;
// The widest and tallest image surface cairo makes.
constexpr int kLongestSide = 32767;

Surface loadImageFile(const std::string& path) {
  int width = 0, height = 0;
  if (!gdk_pixbuf_get_file_info(path.c_str(), &width, &height)) return nullptr;
  if (width > kLongestSide || height > kLongestSide ||
      static_cast<long long>(width) * height > kMostPixels)
    return nullptr;
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
  if (!pixbuf) {
    g_clear_error(&error);
    return nullptr;
  }
  GdkPixbuf* oriented = gdk_pixbuf_apply_embedded_orientation(pixbuf);
  g_object_unref(pixbuf);
  Surface surface = oriented ? surfaceFromPixbuf(oriented) : nullptr;
  if (oriented) g_object_unref(oriented);
  return surface;
}

}  // namespace render
