/*
 * At most one power assertion is held, and its id stays in the controller's displaySleepAssertion
 * from keepDisplayAwake to allowDisplaySleep; an empty value means none is held. The record's part
 * is written before the assertion is taken, and forgotten when it is released or could not be had.
 */
#include "presentation/keep_display_awake.h"

#include <cstdio>

#include "platform/diagnostics.h"
#include "platform/io_pm_lib.h"
#include "presentation/presentation_record.h"
#include "presentation/unfinished_presentation.h"
#include "presentation/view_controller.h"

using namespace mac;

namespace {

// The cast prints a negative code as its bit pattern: -1 gives "0xffffffff", which takes 11 of the
// 16 bytes with its terminator.
std::string hexadecimal(IOReturn code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(code));
  return text;
}

}  // namespace

void ViewController::keepDisplayAwake() {
  // One assertion is enough however often this runs.
  if (displaySleepAssertion) return;
  presentation_record::recordPart(presentation_record::kDisplayAwake, displayAwakePart());
  IOPMAssertionID assertion = 0;
  const IOReturn result =
      IOPMAssertionCreateWithName(kIOPMAssertionTypePreventUserIdleDisplaySleep,
                                  kIOPMAssertionLevelOn, kDisplayAwakeAssertionName, &assertion);
  if (result != kIOReturnSuccess) {
    writeLine("IOPMAssertionCreateWithName failed: " + hexadecimal(result));
    // Nothing was changed, so a part left here would make the next launch report an assertion that
    // never existed.
    presentation_record::forgetPart(presentation_record::kDisplayAwake);
    return;
  }
  displaySleepAssertion = assertion;
}

void ViewController::allowDisplaySleep() {
  if (!displaySleepAssertion) return;
  const IOReturn result = IOPMAssertionRelease(*displaySleepAssertion);
  // Cleared whatever the release returned, so the same id is not released twice and
  // keepDisplayAwake can take a new one.
  displaySleepAssertion.reset();
  if (result != kIOReturnSuccess) writeLine("IOPMAssertionRelease failed: " + hexadecimal(result));
  presentation_record::forgetPart(presentation_record::kDisplayAwake);
}

Value::Dictionary displayAwakePart() {
  return {{"assertion", Value(kDisplayAwakeAssertionName)}};
}

void finishRecordedDisplayAwake(const Value::Dictionary&, PutBackReport& report) {
  presentation_record::forgetPart(presentation_record::kDisplayAwake);
  report.putBack.push_back("display sleep (allowed again)");
}
