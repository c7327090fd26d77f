// Keeping the display awake and seeing the screen mirrored or shared, on a real X server, a
// private session bus and a PipeWire daemon of the test's own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>

#include "platform/desktop/services/screen_cast_watch.h"
#include "platform/desktop/display_sleep.h"
#include "platform/desktop/x11/host.h"
#include "platform/io_pm_lib.h"
#include "presentation/presentation_trigger.h"
#include "tests/platform/desktop/built_app_bundle.h"
#include "tests/support/desktop_session.h"
#include "tests/support/pipewire_daemon.h"
#include "tests/support/screen_saver_recorder.h"
#include "tests/support/session_services.h"

namespace {

using namespace mac;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Members are built in this order and destroyed in reverse: the session services, the X server and
// the app bundle are there before the host opens, and outlast it.
class DesktopKeepAwakeTest : public ::testing::Test {
 protected:
  // Runs xset as a separate client, so the answer is the server's actual setting and not what the
  // app believes it to be.
  std::string xsetQuery() {
    return runTool({"xset", "q"}, {{"DISPLAY", desktop_.display()}}).output;
  }
  // Takes the assertion that keeps the display awake. Its reason, "the talk", is the text that the
  // screen saver service is expected to receive.
  IOPMAssertionID hold() {
    IOPMAssertionID id = 0;
    EXPECT_EQ(IOPMAssertionCreateWithName(kIOPMAssertionTypePreventUserIdleDisplaySleep,
                                          kIOPMAssertionLevelOn, "the talk", &id),
              kIOReturnSuccess);
    return id;
  }

  SessionServices services_;
  DesktopSession desktop_{{.windowManager = false, .tray = false}};
  BuiltAppBundle bundle_;  // the inhibition names the app
  std::unique_ptr<x11::Host> host_ = x11::Host::open(desktop_.display().c_str());
};

TEST_F(DesktopKeepAwakeTest, TheScreenSaverServiceIsAskedToInhibitAndToLetGo) {
  // The recorder has to be on the bus before the assertion is taken, since its presence decides
  // that the service is asked rather than the X server.
  ScreenSaverRecorder saver(services_.busAddress());
  const IOPMAssertionID id = hold();
  EXPECT_EQ(desktop::displaySleepState()["heldBy"], "org.freedesktop.ScreenSaver");
  EXPECT_THAT(xsetQuery(), HasSubstr("timeout:  600"));  // the X server's own is left alone
  EXPECT_EQ(IOPMAssertionRelease(id), kIOReturnSuccess);
  // The 7 is the cookie that Inhibit returned; UnInhibit has to hand back the same one to end that
  // inhibition.
  EXPECT_THAT(saver.calls(), ElementsAre("Inhibit Stagecurtain: the talk -> 7", "UnInhibit 7"));
  // An id is good for one release; the second is an error.
  EXPECT_EQ(IOPMAssertionRelease(id), kIOReturnBadArgument);
}

TEST_F(DesktopKeepAwakeTest, WithoutAServiceTheXScreenSaverIsHeldOffAndPutBack) {
  // Values unlike the server's default timeout of 600 show that the user's own settings come back,
  // not the defaults.
  runTool({"xset", "s", "300", "120"}, {{"DISPLAY", desktop_.display()}});
  const IOPMAssertionID id = hold();
  EXPECT_EQ(desktop::displaySleepState()["heldBy"], "X screen saver");
  // A timeout of 0 turns the X screen saver off. The cycle keeps its 120, so only the timeout is
  // touched.
  EXPECT_THAT(xsetQuery(), HasSubstr("timeout:  0    cycle:  120"));
  EXPECT_EQ(IOPMAssertionRelease(id), kIOReturnSuccess);
  EXPECT_THAT(xsetQuery(), HasSubstr("timeout:  300    cycle:  120"));
  EXPECT_EQ(desktop::displaySleepState()["heldBy"], nullptr);
}

// An assertion of another type is refused outright instead of being accepted without effect.
TEST_F(DesktopKeepAwakeTest, OnlyIdleDisplaySleepIsHeldOff) {
  IOPMAssertionID id = 0;
  EXPECT_EQ(IOPMAssertionCreateWithName("PreventSystemSleep", kIOPMAssertionLevelOn, "x", &id),
            kIOReturnBadArgument);
}

// Monitors set to the same area, as `xrandr --setmonitor` sets them, are a mirror set.
TEST(DesktopScreenExposure, MonitorsOfTheSameAreaAreMirrored) {
  SessionServices services;
  DesktopSession desktop({.windowManager = false, .tray = false});
  auto host = x11::Host::open(desktop.display().c_str());
  EXPECT_EQ(screenExposure(), std::nullopt);
  desktop.addMonitor("left", 0, 0, 640, 800);
  // The two monitors share an edge at x = 640 but no area, so they extend the desktop and mirror
  // nothing.
  desktop.addMonitor("projector", 640, 0, 640, 800);
  EXPECT_EQ(screenExposure(), std::nullopt);
  // Exactly the projector's area: one matching pair is enough, though the left monitor has no
  // twin.
  desktop.addMonitor("clone", 640, 0, 640, 800);
  EXPECT_EQ(screenExposure(), PresentationCause::mirrored);
  desktop.removeMonitor("clone");
  EXPECT_EQ(screenExposure(), std::nullopt);
}

TEST(DesktopScreenExposure, AScreenCastOnPipeWireSharesTheScreenACameraDoesNot) {
  SessionServices services;
  PipeWireDaemon pipewire;
  DesktopSession desktop({.windowManager = false, .tray = false});
  auto host = x11::Host::open(desktop.display().c_str());
  EXPECT_EQ(screenExposure(), std::nullopt);
  pipewire.addCameraNode("webcam");
  const std::string cast = pipewire.addScreenCastNode("screen-cast");
  // PipeWire reports its nodes asynchronously, so the answer is waited for, here and after the
  // removal.
  EXPECT_TRUE(desktop.waitUntil([] { return screenExposure() == PresentationCause::shared; }));
  // The webcam's node stays. That the exposure ends with the cast alone shows that a camera does
  // not count as sharing.
  pipewire.removeNode(cast);
  EXPECT_TRUE(desktop.waitUntil([] { return screenExposure() == std::nullopt; }));
}

// The class must be Video/Source, and either a device id or the Camera role rules a node out. A
// node without a class is no screen cast either.
TEST(ScreenCastNode, IsAVideoSourceOfNoDeviceAndNoCamera) {
  using desktop::services::isScreenCastNode;
  EXPECT_TRUE(isScreenCastNode({{"media.class", "Video/Source"}, {"node.name", "xdpw"}}));
  EXPECT_FALSE(isScreenCastNode({{"media.class", "Video/Source"}, {"device.id", "41"}}));
  EXPECT_FALSE(isScreenCastNode({{"media.class", "Video/Source"}, {"media.role", "Camera"}}));
  EXPECT_FALSE(isScreenCastNode({{"media.class", "Audio/Sink"}}));
  EXPECT_FALSE(isScreenCastNode({{"node.name", "no class"}}));
}

}  // namespace
