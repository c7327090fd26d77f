/*
 * Checks the window list and window captures on a test X display: a monitor adds a window owned by
 * "Dock" whose capture is the wallpaper, and a client's window is listed in front of it but gives
 * no image. The fixture sets the wallpaper through GSettings; a test then changes monitors,
 * settings or clients, reads the list, and captures by the kCGWindowNumber found in an entry.
 * Colours are judged by the capture's top-left pixel alone. The last test goes without the fixture
 * and puts its background on the root window through the desktop's own connection, so it has to
 * sync before the host looks.
 */
#include "platform/window_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/desktop/cg_image.h"
#include "platform/desktop/x11/ewmh.h"
#include "platform/desktop/x11/host.h"
#include "tests/platform/desktop/x11/event_pump.h"
#include "tests/platform/desktop/x11/x11_test_support.h"
#include "tests/support/picture_file.h"
#include "tests/support/session_services.h"

namespace {

using mac::Value;

// The window list on the desktop, as the desktop icon cover reads it: the desktop-picture
// windows, one per monitor, and their captures.
class DesktopWindowListTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip raised in SetUp also keeps the test body from running, so no test goes on without the
    // wallpaper set below.
    if (!session_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
    // The colour given to writePicture has its alpha in the last byte: 0xff0000ff is opaque red
    // and is read back from a capture as 0xff0000.
    background("picture-uri", "file://" + picture("lake.png", 0xff0000ff));
    // Stretching makes the picture cover the whole monitor whatever its size, so the corner pixel
    // that colourOf reads belongs to the picture and not to a border around it.
    background("picture-options", "stretched");
  }
  std::string picture(const std::string& name, std::uint32_t colour) {
    return writePicture(session_.folder() / name, colour);
  }
  void background(const std::string& key, const std::string& value) {
    session_.run({"gsettings", "set", "org.gnome.desktop.background", key, value});
  }
  // The desktop-picture windows of the list, front to back.
  std::vector<Value::Dictionary> desktopPictures() {
    std::vector<Value::Dictionary> found;
    auto windows =
        mac::CGWindowListCopyWindowInfo(mac::kCGWindowListOptionOnScreenOnly, mac::kCGNullWindowID);
    for (const Value& window : windows.value()) {
      const Value::Dictionary& entry = *window.asDictionary();
      // The owner name is what tells a desktop picture from a client's window. The entry is
      // copied, so the result stays valid after the list itself is gone.
      if (*entry.at("kCGWindowOwnerName").asString() == "Dock") found.push_back(entry);
    }
    return found;
  }
  static std::uint32_t colourOf(const mac::CGImageRef& image) {
    return screenColour(image->host->pixels.get());
  }
  static std::uint32_t screenColour(cairo_surface_t* pixels) {
    // Cairo asks for a flush before the pixel memory is read directly, or drawing still pending
    // could be missed. The mask then drops the top byte, so 0xffff0000 compares as 0xff0000.
    cairo_surface_flush(pixels);
    return *reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(pixels)) & 0xffffff;
  }
  mac::CGImageRef capture(const Value::Dictionary& window) {
    auto number = static_cast<mac::CGWindowID>(*window.at("kCGWindowNumber").asInteger());
    // The null rectangle sets no crop of its own: the image takes the size of the window, which
    // the monitor test relies on when it expects widths of 1280 and 640.
    return mac::CGWindowListCreateImage(mac::CGRectNull, mac::kCGWindowListOptionIncludingWindow,
                                        number, mac::kCGWindowImageBestResolution);
  }

  // Members are built in this order and destroyed in reverse: the host opens the display that
  // desktop_ provides, and is closed before that display goes away.
  SessionServices session_;
  DesktopSession desktop_{{.tray = false}};
  std::unique_ptr<x11::Host> host_ = x11::Host::open(desktop_.display().c_str());
};

TEST_F(DesktopWindowListTest, EveryMonitorHasADesktopPictureWindowWhoseCaptureIsTheWallpaper) {
  // The monitor is added after the host was opened, so the list has to follow the change. It
  // covers x from 640 to 1280, the right half of the first monitor, which keeps its full width of
  // 1280.
  desktop_.addMonitor("right-half", 640, 0, 640, 800);
  std::vector<Value::Dictionary> pictures = desktopPictures();
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(*pictures[0].at("kCGWindowName").asString(), "Desktop Picture - lake.png");
  EXPECT_EQ(*pictures[1].at("kCGWindowBounds").asDictionary(),
            (Value::Dictionary{{"X", Value(640.0)},
                               {"Y", Value(0.0)},
                               {"Width", Value(640.0)},
                               {"Height", Value(800.0)}}));
  for (std::size_t monitor = 0; monitor < 2; ++monitor) {
    mac::CGImageRef image = capture(pictures[monitor]);
    ASSERT_TRUE(image);
    EXPECT_EQ(mac::CGImageGetWidth(image), monitor == 0 ? 1280u : 640u);
    EXPECT_EQ(mac::CGImageGetHeight(image), 800u);
    EXPECT_EQ(colourOf(image), 0xff0000u);
  }
}

TEST_F(DesktopWindowListTest, TheDarkStyleShowsTheDarkPicture) {
  // The light picture from SetUp stays set, so a blue capture shows that the style chose the
  // picture and not that only one was there.
  background("picture-uri-dark", "file://" + picture("lake-at-night.png", 0x0000ffff));
  session_.run({"gsettings", "set", "org.gnome.desktop.interface", "color-scheme", "prefer-dark"});
  std::vector<Value::Dictionary> pictures = desktopPictures();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(*pictures[0].at("kCGWindowName").asString(), "Desktop Picture - lake-at-night.png");
  EXPECT_EQ(colourOf(capture(pictures[0])), 0x0000ffu);
}

TEST_F(DesktopWindowListTest, OtherWindowsComeFirstAndCannotBeCaptured) {
  desktop_.startClient({"xclock"});
  // xclock starts as a separate process, so the test waits until the client list is no longer
  // empty; a list read at once could miss the clock.
  ASSERT_TRUE(pumpUntil(host_->connection(),
                        [&] { return !x11::clientList(host_->connection()).empty(); }));
  auto windows = mac::CGWindowListCopyWindowInfo(mac::kCGWindowListOptionOnScreenOnly, 0).value();
  ASSERT_EQ(windows.size(), 2u);
  const Value::Dictionary& clock = *windows[0].asDictionary();
  EXPECT_EQ(*clock.at("kCGWindowOwnerName").asString(), "XClock");
  EXPECT_EQ(capture(clock), nullptr);
  EXPECT_EQ(*windows[1].asDictionary()->at("kCGWindowOwnerName").asString(), "Dock");
}

// A desktop whose settings the host does not know (a window manager and feh, say): the capture
// is the background pixmap a program set on the root window, and only its colour without one.
TEST(DesktopWindowListOnAnotherDesktop, TheCaptureIsTheRootWindowsBackgroundPixmap) {
  SessionServices::Options other;
  other.currentDesktop = "i3";
  SessionServices session(other);
  DesktopSession desktop({.windowManager = false, .tray = false});
  auto host = x11::Host::open(desktop.display().c_str());
  auto dock = [] {
    auto windows =
        mac::CGWindowListCopyWindowInfo(mac::kCGWindowListOptionOnScreenOnly, mac::kCGNullWindowID);
    // The desktop picture lies behind all else, so the last entry is the one to capture. The list
    // is read anew on each call, so every capture reflects the root window as it is then.
    auto number = *windows.value().back().asDictionary()->at("kCGWindowNumber").asInteger();
    return mac::CGWindowListCreateImage(mac::CGRectNull, mac::kCGWindowListOptionIncludingWindow,
                                        static_cast<mac::CGWindowID>(number),
                                        mac::kCGWindowImageBestResolution);
  };
  auto colourOf = [](const mac::CGImageRef& image) {
    cairo_surface_flush(image->host->pixels.get());
    return *reinterpret_cast<std::uint32_t*>(
               cairo_image_surface_get_data(image->host->pixels.get())) &
           0xffffff;
  };
  ASSERT_TRUE(dock());
  EXPECT_EQ(colourOf(dock()), 0x000000u);

  ::Display* display = desktop.connection();
  ::Window root = DefaultRootWindow(display);
  ::Pixmap pixmap = XCreatePixmap(display, root, 1280, 800, DefaultDepth(display, 0));
  GC gc = XCreateGC(display, pixmap, 0, nullptr);
  // The pixel value is used as 0xRRGGBB directly, which holds for a TrueColor screen with eight
  // bits a channel; the capture is expected to give the same number back.
  XSetForeground(display, gc, 0x2e8b57);
  XFillRectangle(display, pixmap, gc, 0, 0, 1280, 800);
  XFreeGC(display, gc);
  // Xlib takes format 32 data as an array of longs, even where a long has 64 bits. A Pixmap is an
  // unsigned long, so its address can be passed as it is.
  XChangeProperty(display, root, XInternAtom(display, "_XROOTPMAP_ID", False), XA_PIXMAP, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&pixmap), 1);
  // Requests wait in this connection's buffer. The sync has the server carry them out before the
  // host asks over its own connection.
  XSync(display, False);
  mac::CGImageRef image = dock();
  ASSERT_TRUE(image);
  EXPECT_EQ(mac::CGImageGetWidth(image), 1280u);
  EXPECT_EQ(colourOf(image), 0x2e8b57u);

  // A pixmap that is gone is no picture.
  XFreePixmap(display, pixmap);
  // The property still holds the freed id, so the capture meets a pixmap the server no longer
  // knows and has to fall back to the plain colour.
  XSync(display, False);
  EXPECT_EQ(colourOf(dock()), 0x000000u);
}

}  // namespace
