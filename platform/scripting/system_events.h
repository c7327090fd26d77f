#pragma once

#include <cstdint>
#include <string>

#include "platform/scripting/script_error.h"
#include "platform/scripting/script_value.h"
#include "platform/scripting/scripting_host.h"

namespace scripting {

// The System Events application: UI scripting of the processes' menu bars and menu windows,
// and key presses. Everything here needs assistive access for the calling app.
class SystemEvents {
 public:
  static constexpr const char* kName = "System Events";

  // clientName: the process whose scripts send the commands, named when access is refused.
  SystemEvents(ScriptingHost& host, std::string clientName)
      : host_(host), clientName_(std::move(clientName)) {}

  // Whether the reference is rooted at the application System Events.
  static bool owns(const ObjectReference& reference);

  // Clicks a menu bar item or a checkbox of a menu window; gives the clicked element.
  ObjectReference click(const ScriptValue& element);
  ScriptValue property(const ObjectReference& element, PropertyName property) const;
  void keyCode(std::int32_t code);

 private:
  void requireAssistiveAccess() const;
  // The process the reference goes through; throws unless it is running.
  const std::string& process(const ObjectReference& reference) const;
  // The named checkbox of the process's menu window, when the reference is one.
  static const std::string* menuCheckbox(const ObjectReference& reference);

  ScriptingHost& host_;
  std::string clientName_;
};

}  // namespace scripting
