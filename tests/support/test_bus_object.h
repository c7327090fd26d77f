#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>

#include "platform/desktop/services/bus_service.h"

// One object a test serves on a session bus under a well-known name, from a loop thread of its
// own, as a desktop's service would: connected, registered and named once the constructor
// returns (it throws when it cannot be), gone with the object.
class TestBusObject {
 public:
  // Serves the first interface of INTERFACE_XML at PATH under BUS_NAME on the bus at ADDRESS;
  // ON_CALL takes every method call with DATA. ON_STOP, when given, runs on the loop thread
  // after the loop ended, before the object leaves the bus.
  TestBusObject(const std::string& busAddress, const char* interfaceXml, const char* path,
                const char* busName, GDBusInterfaceMethodCallFunc onCall, void* data,
                std::function<void()> onStop = {});
  ~TestBusObject();
  TestBusObject(const TestBusObject&) = delete;
  TestBusObject& operator=(const TestBusObject&) = delete;

 private:
  desktop::services::LoopThread thread_;
};
