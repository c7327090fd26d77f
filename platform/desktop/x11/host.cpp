#include "platform/desktop/x11/host.h"

#include <cstdlib>

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/x11/display_sleep_record.h"
#include "platform/desktop/x11/event_wait.h"
#include "platform/model/seam_host.h"

namespace x11 {

namespace {
Host* currentHost = nullptr;
}

std::unique_ptr<Host> Host::open(const char* display) {
  auto connection = openConnection(display);
  if (!connection) return nullptr;
  return std::unique_ptr<Host>(new Host(std::move(connection)));
}

Host::Host(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {
  currentHost = this;
  // One for every host of the process, never destroyed: what goes at exit may still call it.
  // The X11 part installs it, as the part that completes the seam.
  static model::SeamHost* const contract = new model::SeamHost;
  model::installHostContract(*contract);
  desktop_ = desktop::Host::start();
  Connection& server = *connection_;
  // The windows and the tray name the app as its bundle does.
  const desktop::AppNames& names = desktop::DesktopServices::current().appNames();
  server.appName = names.name;
  server.appProgram = names.executable;
  desktop::setEventSource(desktop_->loop(),
                          {.descriptor = connectionFileDescriptor(server),
                           .prepareToWait = [&server] { return prepareToWait(server); },
                           .dispatch = [&server] { return dispatchPendingEvents(server); }});
  desktop::setDisplaySleepHold(desktop::screenSaverHold(server));
}

Host::~Host() {
  desktop_.reset();  // while the connection and this part are there for what it keeps
  if (currentHost == this) currentHost = nullptr;
}

Host& Host::current() {
  if (!currentHost) std::abort();  // the display is used before the application has started
  return *currentHost;
}

}  // namespace x11
