/*
 * Counts the user's check, then builds an informational alert with one OK button and returns it
 * unshown.
 */
#include "platform/model/software_updater.h"

std::shared_ptr<mac::NSAlert> model::checkForUpdatesByUser(SoftwareUpdateRecord& record) {
  ++record.userChecks;
  auto alert = std::make_shared<mac::NSAlert>();
  alert->setMessageText("You\u2019re up to date!");
  alert->setAlertStyle(mac::NSAlertStyle::Informational);
  alert->addButtonWithTitle("OK");
  return alert;
}
