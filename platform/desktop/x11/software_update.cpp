#include "platform/software_update.h"

#include "platform/alert.h"
#include "platform/desktop/host.h"
#include "platform/desktop/software_update_record.h"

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
  ++desktop::softwareUpdateRecord().userChecks;
  auto alert = std::make_shared<NSAlert>();
  alert->setMessageText("You\u2019re up to date!");
  alert->setAlertStyle(NSAlertStyle::Informational);
  alert->addButtonWithTitle("OK");
  alert->runModal();
}
