/*
 * Works out how many pixels the app draws per point and converts coordinates between the two.
 * scaleSettings gathers what the environment, the X resources and RandR say, and scaleFrom turns
 * that into an integer without touching the display. The conversions then use the scale stored in
 * the connection, dividing to get points and multiplying to get pixels.
 */
#include "platform/desktop/x11/display_scale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/x11/monitors.h"

namespace x11 {
namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kHighDensity = 192;  // dots per inch
constexpr double kHighDensityMinimumHeight = 1200;

// The resource string belongs to Xlib and is not freed here; the database parsed from it is.
std::optional<double> xftDpi(::Display* display) {
  const char* resources = XResourceManagerString(display);
  if (!resources) return std::nullopt;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (!database) return std::nullopt;
  char* type = nullptr;
  XrmValue value{};
  std::optional<double> dpi;
  // value.addr points into the database, so the number is parsed before the database is destroyed.
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    char* end = nullptr;
    const double read = std::strtod(value.addr, &end);
    // Text without a leading number, zero, negatives, infinity and NaN count as no setting.
    if (end != value.addr && std::isfinite(read) && read > 0) dpi = read;
  }
  XrmDestroyDatabase(database);
  return dpi;
}

// The physical size of the RandR output that shows the first monitor's top left corner.
void readPhysicalSize(Connection& connection, ScaleSettings& settings) {
  if (connection.randrEventBase < 0) return;
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(connection.display, connection.root);
  if (!resources) return;
  const Rect first = monitors(connection).front().frame;
  // A matching output that reports a width of 0 mm does not end the search, so another output
  // showing the same corner can still supply a size.
  for (int i = 0; i < resources->noutput && settings.widthMillimetres == 0; ++i) {
    XRROutputInfo* output = XRRGetOutputInfo(connection.display, resources, resources->outputs[i]);
    if (!output) continue;
    // An output without a CRTC shows nothing and has no position to compare.
    if (output->crtc && output->connection == RR_Connected) {
      XRRCrtcInfo* crtc = XRRGetCrtcInfo(connection.display, resources, output->crtc);
      if (crtc && crtc->x == int(first.x) && crtc->y == int(first.y)) {
        settings.widthPixels = crtc->width;
        settings.heightPixels = crtc->height;
        settings.widthMillimetres = double(output->mm_width);
        settings.heightMillimetres = double(output->mm_height);
      }
      if (crtc) XRRFreeCrtcInfo(crtc);
    }
    XRRFreeOutputInfo(output);
  }
  XRRFreeScreenResources(resources);
}

}  // namespace

int scaleFrom(const ScaleSettings& settings) {
  if (settings.gdkScale) {
    char* end = nullptr;
    const long scale = std::strtol(settings.gdkScale->c_str(), &end, 10);
    // The whole string has to be a number from 1 to 8: "2" gives 2, while "1.5", "0" and "9" fall
    // through to the next source.
    if (!settings.gdkScale->empty() && *end == '\0' && scale >= 1 && scale <= 8) return int(scale);
  }
  // 144 / 96 = 1.5 rounds to 2, 120 / 96 = 1.25 to 1, and 40 / 96 rounds to 0, which the clamp
  // lifts to 1.
  if (settings.xftDpi) return std::clamp(int(std::lround(*settings.xftDpi / 96)), 1, 8);
  if (settings.widthMillimetres > 0 && settings.heightMillimetres > 0) {
    // 3840 pixels over 344 mm is 3840 / 13.54 inches, about 284 dots per inch, which passes the
    // limit.
    const double dpiX = settings.widthPixels / (settings.widthMillimetres / kMillimetresPerInch);
    const double dpiY = settings.heightPixels / (settings.heightMillimetres / kMillimetresPerInch);
    if (dpiX > kHighDensity && dpiY > kHighDensity &&
        settings.heightPixels >= kHighDensityMinimumHeight)
      return 2;
  }
  return 1;
}

ScaleSettings scaleSettings(Connection& connection) {
  ScaleSettings settings;
  if (const char* gdkScale = std::getenv("GDK_SCALE")) settings.gdkScale = gdkScale;
  settings.xftDpi = xftDpi(connection.display);
  // scaleFrom ignores the physical size once it has a DPI, so the RandR queries are skipped then.
  if (!settings.xftDpi) readPhysicalSize(connection, settings);
  return settings;
}

Rect inPoints(const Connection& connection, const Rect& pixels) {
  const double scale = connection.scale;
  return {pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale};
}

Point inPoints(const Connection& connection, Point pixels) {
  return {pixels.x / connection.scale, pixels.y / connection.scale};
}

// The event is taken by value, so the caller's copy keeps its pixels.
MouseEvent inPoints(const Connection& connection, MouseEvent pixels) {
  pixels.location = inPoints(connection, pixels.location);
  pixels.rootLocation = inPoints(connection, pixels.rootLocation);
  return pixels;
}

// Results are not rounded: at scale 2, a width of 10.25 points becomes 20.5 pixels.
Rect inPixels(const Connection& connection, const Rect& points) {
  const double scale = connection.scale;
  return {points.x * scale, points.y * scale, points.width * scale, points.height * scale};
}

}  // namespace x11
