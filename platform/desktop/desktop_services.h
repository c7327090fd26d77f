#pragma once

#include "platform/desktop/app_names.h"
#include "platform/desktop/desktop_picture.h"
#include "platform/desktop/preference_domains.h"
#include "platform/desktop/services/autostart.h"
#include "platform/desktop/services/bus_service.h"
#include "platform/desktop/services/desktop_identity.h"
#include "platform/desktop/services/sound_server.h"
#include "platform/desktop/system_events_host.h"
#include "platform/desktop/system_notification_center.h"

namespace desktop {

// The Linux desktop's services that the host's Mac calls reach: the sound server, the
// notification centre over the desktop's notifications and Do Not Disturb, the preference
// domains the app writes, the desktop picture, the scripting host and the autostart folder.
// While one lasts, it is the current one and scripts run against it; without one, the running
// host makes one on first use, which goes with the host.
class DesktopServices {
 public:
  // Finds out which desktop this is and tells it on standard error, once.
  DesktopServices();
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  static DesktopServices& current();

  // How the app is named to the desktop, read from its bundle when the services were made.
  const AppNames& appNames() const { return names_; }
  // Which desktop this is, as found when the services were made.
  const services::DesktopIdentity& desktop() const { return desktop_; }

  services::SoundServer& sound() { return sound_; }
  SystemNotificationCenter& notificationCenter() { return notificationCenter_; }
  PreferenceDomains& preferences() { return preferences_; }
  DesktopPicture& desktopPicture() { return desktopPicture_; }
  // The user's autostart folder, as the environment names it now.
  services::AutostartFolder autostartFolder() const { return services::AutostartFolder(); }

 private:
  // First: GSettings reaches dconf over the session bus, which must not end the program.
  services::SharedSessionBus sessionBus_;
  services::DesktopIdentity desktop_;
  AppNames names_;
  services::SoundServer sound_{names_.name};
  SystemNotificationCenter notificationCenter_{desktop_.kind, names_};
  PreferenceDomains preferences_;
  DesktopPicture desktopPicture_{desktop_.kind};
  SystemEventsHost systemEvents_{notificationCenter_, sound_};
};

}  // namespace desktop
