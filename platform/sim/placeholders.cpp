// Placeholders of services that land with their own changes.
#include "platform/popover.h"
#include "platform/software_update.h"
#include "platform/status_bar.h"

// The view is asked for before the popover counts as shown, and viewDidAppear comes after. The
// rectangle, view and edge are ignored.
void NSPopover::showRelativeToRect(NSRect, const std::shared_ptr<NSView>&, NSRectEdge) {
  if (contentViewController_) contentViewController_->view();
  shown_ = true;
  if (contentViewController_) contentViewController_->viewDidAppear();
}
// Only the flag changes; the content controller is not told.
void NSPopover::performClose(const id&) { shown_ = false; }

// Makes a new bar at each call, so callers share nothing through it.
std::shared_ptr<NSStatusBar> NSStatusBar::systemStatusBar() {
  return std::make_shared<NSStatusBar>();
}
std::shared_ptr<NSStatusItem> NSStatusBar::statusItemWithLength(double length) {
  return std::make_shared<NSStatusItem>(length, std::make_shared<NSStatusBarButton>());
}
void NSStatusBarButton::performClick(const id&) {}

// Gives nullptr for every bundle, so callers must cope with having no updater.
std::shared_ptr<SoftwareUpdater> SoftwareUpdater::updaterForBundle(const std::shared_ptr<NSBundle>&) {
  return nullptr;
}
void SoftwareUpdater::setAutomaticallyChecksForUpdates(bool) {}
void SoftwareUpdater::setAutomaticallyDownloadsUpdates(bool) {}
void SoftwareUpdater::checkForUpdatesInBackground() {}
void SoftwareUpdater::checkForUpdates(const id&) {}
