#pragma once

#include <optional>
#include <string>

namespace scripting {

// What the scripts reach on a Mac: the System Events application (UI scripting
// of other processes and key presses) and the standard scripting additions (volume and
// notifications). Each host implements it with what it has and plugs itself in with
// setScriptingHost.
class ScriptingHost {
 public:
  virtual ~ScriptingHost() = default;

  // The process the scripts run in, which System Events names when it refuses access.
  virtual std::string clientProcessName() const = 0;

  // System Events refuses UI scripting (clicks, element values, key codes) without it.
  virtual bool hasAssistiveAccess() const = 0;
  virtual bool hasApplicationProcess(const std::string& process) const = 0;
  // Clicks the named item of the process's menu bar number `menuBar` (from 1), which opens
  // its menu; false when there is no such item.
  virtual bool clickMenuBarItem(const std::string& process, int menuBar,
                                const std::string& item) = 0;
  // The value of the named checkbox in the process's open menu window; nothing when no menu
  // window is open or it has no such checkbox.
  virtual std::optional<int> menuCheckboxValue(const std::string& process,
                                               const std::string& checkbox) const = 0;
  // Clicks the named checkbox in the process's open menu window; false when there is none.
  virtual bool clickMenuCheckbox(const std::string& process, const std::string& checkbox) = 0;
  // Presses and releases the key with this virtual key code (53 is Escape).
  virtual void pressKeyCode(int keyCode) = 0;

  // The input volume of the default input device, 0 to 100.
  virtual int inputVolume() const = 0;
  virtual void setInputVolume(int volume) = 0;
  virtual void displayNotification(const std::string& text) = 0;
};

// The host that scripts run against; nullptr when the scripting component is unavailable.
void setScriptingHost(ScriptingHost* host);
ScriptingHost* scriptingHost();

}  // namespace scripting
