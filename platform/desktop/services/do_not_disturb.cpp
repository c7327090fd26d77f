/*
 * Maps Do Not Disturb onto GNOME's show-banners setting, which has the opposite sense: banners
 * shown reads as off, and switching it on writes false. Errors from opening the schema or using
 * the key go to the caller unchanged.
 */
#include "platform/desktop/services/do_not_disturb.h"

#include "platform/desktop/services/desktop_settings.h"

namespace desktop::services {

namespace {

constexpr const char* kSchema = "org.gnome.desktop.notifications";
constexpr const char* kShowBanners = "show-banners";

}  // namespace

Result<bool> isDoNotDisturbOn() {
  auto settings = DesktopSettings::open(kSchema);
  if (!settings.ok()) return settings.error();
  auto showBanners = settings.value().boolean(kShowBanners);
  if (!showBanners.ok()) return showBanners.error();
  return !showBanners.value();
}

Status setDoNotDisturb(bool on) {
  auto settings = DesktopSettings::open(kSchema);
  if (!settings.ok()) return settings.error();
  return settings.value().setBoolean(kShowBanners, !on);
}

}  // namespace desktop::services
