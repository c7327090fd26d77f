// The simulated Mac's AppleScript: any source text, compiled and run against a System Events
// that has every process, menu and checkbox and does nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/apple_script.h"
#include "platform/scripting/scripting_host.h"

using namespace mac;

namespace {

// Agreeing to each request lets a script run on past checks that would otherwise stop it. The
// volume is the only state: what a script sets, it reads back. Checkboxes read 0 even after a
// click.
class EverythingHost : public scripting::ScriptingHost {
 public:
  std::string clientProcessName() const override { return "Stagecurtain"; }
  bool hasAssistiveAccess() const override { return true; }
  bool hasApplicationProcess(const std::string&) const override { return true; }
  bool clickMenuBarItem(const std::string&, int, const std::string&) override { return true; }
  std::optional<int> menuCheckboxValue(const std::string&, const std::string&) const override {
    return 0;
  }
  bool clickMenuCheckbox(const std::string&, const std::string&) override { return true; }
  void pressKeyCode(int) override {}
  int inputVolume() const override { return volume_; }
  void setInputVolume(int volume) override { volume_ = volume; }
  void displayNotification(const std::string&) override {}

 private:
  int volume_ = 75;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static EverythingHost host;
  // The host is static, so the registered pointer outlives this call, and a volume set by one
  // input is still there for the next.
  scripting::setScriptingHost(&host);
  auto script =
      NSAppleScript::initWithSource(std::string(reinterpret_cast<const char*>(data), size));
  // A script that fails is an ordinary input, so the error is collected and ignored.
  std::optional<Value> error;
  script->executeAndReturnError(&error);
  return 0;
}
