/*
 * Answers Inhibit and UnInhibit calls on a test's bus and writes each one down as a line of text.
 * Calls arrive in onCall, which records and replies under the same mutex that calls() takes to
 * copy the list, so a test can read while the service is running.
 */
#include "tests/support/screen_saver_recorder.h"

namespace {

constexpr const char* kInterface = R"(
<node>
  <interface name="org.freedesktop.ScreenSaver">
    <method name="Inhibit">
      <arg type="s" direction="in"/> <arg type="s" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="UnInhibit"> <arg type="u" direction="in"/> </method>
  </interface>
</node>)";

}  // namespace

ScreenSaverRecorder::ScreenSaverRecorder(const std::string& busAddress)
    : service_(std::make_unique<TestBusObject>(busAddress, kInterface,
                                               "/org/freedesktop/ScreenSaver",
                                               "org.freedesktop.ScreenSaver", onCall, this)) {}

ScreenSaverRecorder::~ScreenSaverRecorder() = default;

std::vector<std::string> ScreenSaverRecorder::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void ScreenSaverRecorder::onCall(GDBusConnection*, const char*, const char*, const char*,
                                 const char* method, GVariant* parameters,
                                 GDBusMethodInvocation* invocation, gpointer data) {
  auto* self = static_cast<ScreenSaverRecorder*>(data);
  std::lock_guard lock(self->mutex_);
  if (g_str_equal(method, "Inhibit")) {
    const char* application = nullptr;
    const char* reason = nullptr;
    // The & in the format borrows the strings from the parameters, so they are not freed here.
    g_variant_get(parameters, "(&s&s)", &application, &reason);
    const unsigned cookie = self->nextCookie_++;
    // The line is recorded before the reply is sent, so a caller that has its cookie is already in
    // the list. The first call reads like "Inhibit app: reason -> 7".
    self->calls_.push_back(std::string("Inhibit ") + application + ": " + reason + " -> " +
                           std::to_string(cookie));
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", cookie));
    return;
  }
  // The interface declares two methods, so whatever is not Inhibit is read as UnInhibit.
  std::uint32_t cookie = 0;
  g_variant_get(parameters, "(u)", &cookie);
  self->calls_.push_back("UnInhibit " + std::to_string(cookie));
  // A null value sends an empty reply, as UnInhibit returns nothing.
  g_dbus_method_invocation_return_value(invocation, nullptr);
}
