/*
 * Reports which desktop it finds when built, then stands as the current services, with its system
 * events as the scripting host, until it is destroyed.
 */
#include "platform/desktop/desktop_services.h"

#include "platform/bundle.h"
#include "platform/desktop/desktop_errors.h"
#include "platform/desktop/host.h"
#include "platform/scripting/scripting_host.h"

namespace desktop {

namespace {

DesktopServices* currentServices = nullptr;

}  // namespace

DesktopServices::DesktopServices()
    : sessionBus_([](const std::string& reason) {
        reportDesktopError({services::ErrorKind::unavailable, reason});
      }),
      desktop_(services::identifyThisDesktop()),
      names_(appNamesOf(*mac::NSBundle::mainBundle())) {
  reportDesktop(desktop_);
  currentServices = this;
  scripting::setScriptingHost(&systemEvents_);
}

DesktopServices::~DesktopServices() {
  scripting::setScriptingHost(nullptr);
  currentServices = nullptr;
}

DesktopServices& DesktopServices::current() {
  // The constructor sets this pointer, so once the host has made its own services, later calls end
  // here.
  if (currentServices) return *currentServices;
  return Host::current().state<DesktopServices>();
}

}  // namespace desktop
