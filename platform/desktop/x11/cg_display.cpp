#include "platform/cg_display.h"

#include <chrono>
#include <memory>

#include "platform/desktop/services/screen_cast_watch.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/mirroring.h"

using namespace mac;

// The displays are the X server's monitors and their outputs (x11/mirroring.h); the screen is
// shared while PipeWire carries a screen cast.

namespace {

using Clock = std::chrono::steady_clock;

// The watch of PipeWire's screen casts, made when first asked and again, at most every few
// seconds, while no daemon answers (one may start after the app).
struct ScreenCasts {
  static constexpr std::chrono::seconds kRetryAfter{5};
  std::unique_ptr<desktop::services::ScreenCastWatch> watch;
  Clock::time_point lastAttempt;

  bool anyCast() {
    if ((!watch || !watch->connected()) && (!watch || Clock::now() - lastAttempt >= kRetryAfter)) {
      watch.reset();
      watch = std::make_unique<desktop::services::ScreenCastWatch>();
      lastAttempt = Clock::now();
    }
    return watch->screenCasts() > 0;
  }
};

}  // namespace

CGError mac::CGGetOnlineDisplayList(std::uint32_t maxDisplays, CGDirectDisplayID* onlineDisplays,
                                    std::uint32_t* displayCount) {
  if (!displayCount) return kCGErrorIllegalArgument;
  const auto displays = x11::shownDisplays(x11::Host::current().connection());
  std::uint32_t count = 0;
  for (const x11::ShownDisplay& display : displays) {
    if (onlineDisplays) {
      if (count == maxDisplays) break;
      onlineDisplays[count] = display.number;
    }
    ++count;
  }
  *displayCount = count;
  return kCGErrorSuccess;
}

CGDirectDisplayID mac::CGDisplayMirrorsDisplay(CGDirectDisplayID display) {
  for (const x11::ShownDisplay& shown : x11::shownDisplays(x11::Host::current().connection())) {
    if (shown.number == display) return shown.mirrors;
  }
  return kCGNullDirectDisplay;
}

std::optional<Value> mac::CGSessionCopyCurrentDictionary() {
  const bool shared = desktop::Host::current().state<ScreenCasts>().anyCast();
  return Value(Value::Dictionary{{kCGSessionScreenIsShared, Value(shared)},
                                 {"kCGSessionOnConsoleKey", Value(true)}});
}
