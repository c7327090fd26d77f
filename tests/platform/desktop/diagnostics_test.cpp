/*
 * Checks that written lines reach standard output with just a newline added, and that a packaging
 * error ends the process with code 3.
 */
#include "platform/diagnostics.h"

#include <gtest/gtest.h>

TEST(DesktopDiagnostics, TheAppsLinesGoToStandardOutputExactly) {
  testing::internal::CaptureStdout();
  mac::writeLine("Left click!");
  mac::writeLine("mic value is");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Left click!\nmic value is\n");
}

TEST(DesktopDiagnostics, APackagingErrorStopsTheProgramNamingWhatIsMissing) {
  // The call runs in a child process, whose standard error is matched against the text.
  EXPECT_EXIT(mac::fatalPackagingError("storyboard \"Main\""), testing::ExitedWithCode(3),
              "stagecurtain: packaging error: missing storyboard \"Main\"");
}
