#include "platform/software_update.h"

#include "platform/desktop/host.h"
#include "platform/desktop/software_update_record.h"
#include "platform/model/software_updater.h"

using namespace mac;

model::SoftwareUpdateRecord& desktop::softwareUpdateRecord() {
  return Host::current().state<model::SoftwareUpdateRecord>();
}

// No update framework on the desktop: the settings and checks are kept for the console, and a
// check the user asks for finds the app up to date.

std::shared_ptr<SoftwareUpdater> SoftwareUpdater::updaterForBundle(
    const std::shared_ptr<NSBundle>& bundle) {
  if (!bundle) return nullptr;
  return std::make_shared<SoftwareUpdater>();
}

void SoftwareUpdater::setAutomaticallyChecksForUpdates(bool checks) {
  desktop::softwareUpdateRecord().automaticChecks = checks;
}

void SoftwareUpdater::setAutomaticallyDownloadsUpdates(bool downloads) {
  desktop::softwareUpdateRecord().automaticDownloads = downloads;
}

void SoftwareUpdater::checkForUpdatesInBackground() {
  ++desktop::softwareUpdateRecord().backgroundChecks;
}

void SoftwareUpdater::checkForUpdates(const Id&) {
  model::checkForUpdatesByUser(desktop::softwareUpdateRecord())->runModal();
}
