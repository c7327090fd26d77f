/*
 * Sends desktop notifications on a session bus set up for each test and checks both ends: what a
 * recorder acting as the notification service received, and the value or error the sender got
 * back. A recorder has to exist before the send that it should see. The last two tests run without
 * one and tell their failures apart by the message, since the error kind is the same.
 */
#include "platform/desktop/services/notifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/notification_recorder.h"
#include "tests/support/session_services.h"

namespace {

using desktop::services::ErrorKind;
using desktop::services::Notification;
using desktop::services::showNotification;
using testing::ElementsAre;
using testing::HasSubstr;

class NotificationsTest : public testing::Test {
 protected:
  SessionServices session_;
};

TEST_F(NotificationsTest, TheNotificationServiceGetsWhatWasSent) {
  NotificationRecorder service(session_.busAddress());
  auto first = showNotification({"Stagecurtain", "Mic muted", ""});
  ASSERT_TRUE(first.ok()) << first.error().message;
  auto second = showNotification({"Stagecurtain", "Mic unmuted", "at 75 %"});
  ASSERT_TRUE(second.ok()) << second.error().message;
  // Two sends in a row must give different values, so that one notification can be told from the
  // other.
  EXPECT_NE(first.value(), second.value());
  EXPECT_THAT(service.received(),
              ElementsAre(Notification{"Stagecurtain", "Mic muted", ""},
                          Notification{"Stagecurtain", "Mic unmuted", "at 75 %"}));
}

TEST_F(NotificationsTest, AServiceThatDoesNotAnswerTimesOut) {
  NotificationRecorder service(session_.busAddress(), /*answers=*/false);
  auto sent = showNotification({"Stagecurtain", "Mic muted", ""}, std::chrono::milliseconds(300));
  ASSERT_FALSE(sent.ok());
  EXPECT_EQ(sent.error().kind, ErrorKind::timedOut);
  // The notification did arrive, so a timeout does not mean that nothing was delivered.
  EXPECT_THAT(service.received(), ElementsAre(Notification{"Stagecurtain", "Mic muted", ""}));
}

TEST_F(NotificationsTest, NoNotificationServiceOnTheBusIsAClearError) {
  auto sent = showNotification({"Stagecurtain", "Mic muted", ""});
  ASSERT_FALSE(sent.ok());
  EXPECT_EQ(sent.error().kind, ErrorKind::unavailable);
  EXPECT_THAT(sent.error().message, HasSubstr("org.freedesktop.Notifications"));
}

TEST_F(NotificationsTest, NoSessionBusIsAClearError) {
  // Hides the session's real bus behind a socket path in its folder that has no bus.
  ScopedEnvironment noBus(
      {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (session_.folder() / "no-bus").string()}});
  auto sent = showNotification({"Stagecurtain", "Mic muted", ""});
  ASSERT_FALSE(sent.ok());
  EXPECT_EQ(sent.error().kind, ErrorKind::unavailable);
  EXPECT_THAT(sent.error().message, HasSubstr("session bus"));
}

}  // namespace
