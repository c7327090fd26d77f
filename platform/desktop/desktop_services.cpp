#include "platform/desktop/desktop_services.h"

#include <cstdlib>
#include <iostream>

#include "platform/scripting/scripting_host.h"

namespace desktop {

namespace {

DesktopServices* currentServices = nullptr;

}  // namespace

DesktopServices::DesktopServices() {
  currentServices = this;
  scripting::setScriptingHost(&systemEvents_);
}

DesktopServices::~DesktopServices() {
  scripting::setScriptingHost(nullptr);
  currentServices = nullptr;
}

DesktopServices& DesktopServices::current() {
  if (!currentServices) {
    std::cerr << "desktop: a platform call came before the desktop host started\n";
    std::abort();
  }
  return *currentServices;
}

}  // namespace desktop
