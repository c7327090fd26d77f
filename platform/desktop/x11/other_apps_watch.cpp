/*
 * Notes when other regular applications launch, quit, hide or show, by comparing snapshots of the
 * running ones. The first snapshot is taken when the watch starts, and each change of the client
 * cache leads to another, which then becomes the one to compare with.
 */
#include "platform/desktop/x11/other_apps_watch.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/host_journal.h"
#include "platform/desktop/x11/client_cache.h"
#include "platform/desktop/x11/running_applications.h"

namespace desktop {

namespace {

// Holds copies, so the name can still be reported once the application has gone.
struct SeenApp {
  std::string identity;
  std::optional<std::string> name;
  bool hidden;
};

// The regular applications: this program's own windows are an accessory's, and the windows of
// docks, panels and banners make no application a person sees come and go.
std::vector<SeenApp> regularApplications(x11::Connection& connection) {
  std::vector<SeenApp> seen;
  for (const auto& application : runningApplications(connection)) {
    if (application->activationPolicy() != mac::NSApplicationActivationPolicy::Regular) continue;
    seen.push_back(
        {applicationIdentity(*application), application->localizedName(), application->isHidden()});
  }
  return seen;
}

const SeenApp* find(const std::vector<SeenApp>& apps, const std::string& identity) {
  auto found = std::find_if(apps.begin(), apps.end(),
                            [&](const SeenApp& app) { return app.identity == identity; });
  return found == apps.end() ? nullptr : &*found;
}

void lookAgain(x11::Connection& connection, std::vector<SeenApp>& seen) {
  std::vector<SeenApp> now = regularApplications(connection);
  // Quits can only be found from the old list, and are noted before launches and changes of
  // visibility.
  for (const SeenApp& before : seen)
    if (!find(now, before.identity)) noteOtherAppEvent("quit", before.name);
  for (const SeenApp& app : now) {
    const SeenApp* before = find(seen, app.identity);
    if (!before) {
      noteOtherAppEvent("launched", app.name);
    } else if (before->hidden != app.hidden) {
      noteOtherAppEvent(app.hidden ? "hidden" : "shown", app.name);
    }
  }
  seen = std::move(now);
}

}  // namespace

void watchOtherApplications(x11::Connection& connection) {
  // Static because the observer uses it after this function has returned. It is filled before the
  // observer is set, so applications already running are not noted as launched.
  static std::vector<SeenApp> seen;
  seen = regularApplications(connection);
  x11::clientCache(connection).setChangeObserver([&connection] {
    // Without a receiver the snapshot is left as it was, so the next comparison covers everything
    // since the last one made.
    if (hostJournal().otherAppEvent) lookAgain(connection, seen);
  });
}

}  // namespace desktop
