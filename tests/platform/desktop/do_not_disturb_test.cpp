#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/desktop/app_paths.h"
#include "platform/desktop/desktop_services.h"
#include "presentation/do_not_disturb.h"
#include "tests/support/session_services.h"

namespace {

using testing::HasSubstr;

// The app's Do Not Disturb on the desktop, on the system it answers as: through the Focus menu
// from macOS 12 on, through the notification centre's preferences before.
class DesktopDoNotDisturbTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!session_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
    // The record of what the effect changed goes beside the app's defaults.
    desktop::appPaths().defaults = (session_.folder() / "defaults.plist").string();
  }
  std::string showBanners() {
    return session_.run({"gsettings", "get", "org.gnome.desktop.notifications", "show-banners"});
  }

  // Members are built in this order and destroyed in reverse, so the session and the version
  // variable are in place for the whole life of `services_`.
  SessionServices session_;
  ScopedEnvironment system_{Environment{{"STAGECURTAIN_MACOS_VERSION", GetParam()}}};
  desktop::DesktopServices services_;
};

TEST_P(DesktopDoNotDisturbTest, OnAndOffAreTheDesktopsBannersOffAndOn) {
  enableDoNotDisturb();
  EXPECT_EQ(showBanners(), "false");
  // Repeating the call must change nothing; a plain toggle would bring the banners back here.
  enableDoNotDisturb();
  EXPECT_EQ(showBanners(), "false");
  disableDoNotDisturb();
  EXPECT_EQ(showBanners(), "true");
  disableDoNotDisturb();
  EXPECT_EQ(showBanners(), "true");
}

// The two versions lie on either side of macOS 12, so both routes are run.
INSTANTIATE_TEST_SUITE_P(Systems, DesktopDoNotDisturbTest, testing::Values("14.2", "11.7"));

TEST(DesktopDoNotDisturbWithoutSchemas, TheFocusMenuScriptWritesItsErrorAndTheAppGoesOn) {
  SessionServices session(SessionServices::withoutDesktopSchemas());
  if (!session.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
  desktop::DesktopServices services;
  // Capture starts after the services are built, so it holds only what the switch itself prints.
  testing::internal::CaptureStdout();
  enableDoNotDisturb();
  std::string lines = testing::internal::GetCapturedStdout();
  EXPECT_THAT(lines, HasSubstr("NSAppleScriptErrorBriefMessage = \"Can’t get checkbox"));
  EXPECT_THAT(lines, HasSubstr("NSAppleScriptErrorNumber = \"-1728\""));
}

}  // namespace
