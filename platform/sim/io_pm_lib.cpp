/*
 * Forwards the app's power assertion calls to the current world's power management, stamped with
 * the world's time. A success is also recorded as activity, while the "power" change is noted
 * whatever the result.
 */
#include "platform/io_pm_lib.h"

#include "platform/sim/power_management.h"
#include "platform/sim/world.h"

using namespace mac;

IOReturn mac::IOPMAssertionCreateWithName(const std::string& assertionType,
                                          IOPMAssertionLevel assertionLevel,
                                          const std::string& assertionName,
                                          IOPMAssertionID* assertionID) {
  // The new id is written through this pointer, so null is refused before the world is touched.
  if (!assertionID) return kIOReturnBadArgument;
  sim::World& world = sim::World::current();
  const IOReturn result = world.power().createAssertion(assertionType, assertionLevel,
                                                        assertionName, *assertionID, world.now());
  if (result == kIOReturnSuccess) world.recordActivity("power assertion " + assertionType + " on");
  world.noteChange("power");
  return result;
}

IOReturn mac::IOPMAssertionRelease(IOPMAssertionID assertionID) {
  sim::World& world = sim::World::current();
  const IOReturn result = world.power().releaseAssertion(assertionID, world.now());
  // The release gets only an id, so unlike the creation record this one names no type.
  if (result == kIOReturnSuccess) world.recordActivity("power assertion released");
  world.noteChange("power");
  return result;
}
