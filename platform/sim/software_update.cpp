/*
 * Keeps the update settings and the count of background checks in the current world's record, not
 * in the updater objects. A background check only raises that count, while a check by the user
 * shows an alert.
 */
#include "platform/software_update.h"

#include "platform/model/software_updater.h"
#include "platform/sim/alert.h"
#include "platform/sim/world.h"

using namespace mac;

// The simulated framework finds no update: every check ends up to date.

namespace {
::model::SoftwareUpdateRecord& record() {
  return sim::World::current().softwareUpdate();
}
}  // namespace

std::shared_ptr<SoftwareUpdater> SoftwareUpdater::updaterForBundle(
    const std::shared_ptr<NSBundle>& bundle) {
  // Each call with a bundle makes a new updater, but they share the world's record.
  if (!bundle) return nullptr;
  return std::make_shared<SoftwareUpdater>();
}

void SoftwareUpdater::setAutomaticallyChecksForUpdates(bool checks) {
  record().automaticChecks = checks;
}

void SoftwareUpdater::setAutomaticallyDownloadsUpdates(bool downloads) {
  record().automaticDownloads = downloads;
}

void SoftwareUpdater::checkForUpdatesInBackground() {
  ++record().backgroundChecks;
}

void SoftwareUpdater::checkForUpdates(const Id&) {
  sim::showWindowAlert(sim::World::current(), ::model::checkForUpdatesByUser(record()));
}
