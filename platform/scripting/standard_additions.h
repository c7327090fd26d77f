#pragma once

#include <cstdint>
#include <string>

#include "platform/scripting/script_value.h"
#include "platform/scripting/scripting_host.h"

namespace scripting {

// The standard scripting additions the scripts use: volume settings and notifications.
// They need no assistive access.
class StandardAdditions {
 public:
  explicit StandardAdditions(ScriptingHost& host) : host_(host) {}

  VolumeSettings volumeSettings() const;
  // Takes any integer and clamps it to 0...100, as the system does.
  void setInputVolume(std::int32_t volume);
  void displayNotification(const std::string& text);

 private:
  ScriptingHost& host_;
};

}  // namespace scripting
