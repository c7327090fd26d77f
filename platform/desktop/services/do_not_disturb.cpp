/*
 * Reads and switches Do Not Disturb by whichever of three routes the desktop kind selects: a
 * Boolean GSettings key, an xfconf property, or an inhibition held at the notification service.
 * The first two are looked up afresh on each call and leave the state with the desktop. The
 * inhibition instead lives in this object as a connection and a cookie, so it lasts no longer than
 * the object does. Kinds without a route get the same unavailable error from isOn and set.
 */
#include "platform/desktop/services/do_not_disturb.h"

#include "platform/desktop/services/desktop_settings.h"
#include "platform/desktop/services/xfconf.h"

namespace desktop::services {

namespace {

// A desktop whose switch is a Boolean key of GSettings; ON_VALUE is the key's value while Do Not
// Disturb is on.
struct SettingsSwitch {
  const char* schema;
  const char* key;
  bool onValue;
};

// Two of the keys say whether notifications are shown, so their onValue is false; MATE's key names
// Do Not Disturb itself. Xfce and KDE also give nullopt, and the callers handle them after this
// lookup.
std::optional<SettingsSwitch> settingsSwitchOf(DesktopKind desktop) {
  switch (desktop) {
    case DesktopKind::gnome:
      return SettingsSwitch{"org.gnome.desktop.notifications", "show-banners", false};
    case DesktopKind::mate:
      return SettingsSwitch{"org.mate.NotificationDaemon", "do-not-disturb", true};
    case DesktopKind::cinnamon:
      return SettingsSwitch{"org.cinnamon.desktop.notifications", "display-notifications", false};
    default:
      return std::nullopt;
  }
}

constexpr const char* kXfceChannel = "xfce4-notifyd";
constexpr const char* kXfceProperty = "/do-not-disturb";

constexpr const char* kNotifications = "org.freedesktop.Notifications";
constexpr const char* kNotificationsPath = "/org/freedesktop/Notifications";
constexpr const char* kInhibitReason = "Presentation mode";

Error noSwitch() {
  return Error{ErrorKind::unavailable,
               "this desktop has no Do Not Disturb the app can reach (it knows GNOME, Xfce, "
               "MATE, Cinnamon and KDE Plasma)"};
}

}  // namespace

Result<bool> DoNotDisturb::isOn() const {
  if (auto key = settingsSwitchOf(desktop_)) {
    auto settings = DesktopSettings::open(key->schema);
    if (!settings.ok()) return settings.error();
    auto value = settings.value().boolean(key->key);
    if (!value.ok()) return value.error();
    return value.value() == key->onValue;
  }
  if (desktop_ == DesktopKind::xfce) {
    auto value = xfconf::property(kXfceChannel, kXfceProperty);
    if (!value.ok()) return value.error();
    // Two layers are checked: the Result for a failed read, then the value inside it for a
    // property that is absent.
    if (!value.value()) return false;  // never set: the daemon's default, off
    GVariant* stored = value.value()->get();
    // Checked first because g_variant_get_boolean may only be used on a Boolean.
    if (!g_variant_is_of_type(stored, G_VARIANT_TYPE_BOOLEAN)) {
      return Error{ErrorKind::failed,
                   std::string(kXfceProperty) + " of " + kXfceChannel + " is not a Boolean"};
    }
    return g_variant_get_boolean(stored) != FALSE;
  }
  if (desktop_ == DesktopKind::kde) return isInhibited();
  return noSwitch();
}

Status DoNotDisturb::set(bool on) {
  if (auto key = settingsSwitchOf(desktop_)) {
    auto settings = DesktopSettings::open(key->schema);
    if (!settings.ok()) return settings.error();
    // The comparison turns the wish into the key's value: for GNOME, on = true against onValue =
    // false writes false, and on = false writes true. isOn makes the same comparison in reverse.
    return settings.value().setBoolean(key->key, on == key->onValue);
  }
  if (desktop_ == DesktopKind::xfce) {
    return xfconf::setProperty(kXfceChannel, kXfceProperty, g_variant_new_boolean(on));
  }
  if (desktop_ == DesktopKind::kde) return inhibit(on);
  return noSwitch();
}

std::optional<std::uint32_t> DoNotDisturb::inhibitionCookie() const {
  if (!inhibition_) return std::nullopt;
  return inhibition_->cookie;
}

std::string DoNotDisturb::inhibitionOwner() const {
  return inhibition_ ? inhibition_->bus.uniqueName() : "";
}

// Asks the service for its own state over a fresh connection, so the answer need not match
// inhibition_, for instance when another program holds an inhibition. inhibition_ is only the
// fallback when the reply is an error other than a timeout, or not a Boolean.
Result<bool> DoNotDisturb::isInhibited() const {
  auto bus = SessionBusConnection::open();
  if (!bus.ok()) return bus.error();
  auto reply =
      bus.value().call(kNotifications, kNotificationsPath, "org.freedesktop.DBus.Properties", "Get",
                       g_variant_new("(ss)", kNotifications, "Inhibited"), "(v)");
  if (!reply.ok()) {
    // A service without the property still honours the inhibition the app holds.
    if (reply.error().kind == ErrorKind::timedOut) return reply.error();
    return inhibition_.has_value();
  }
  GVariant* value = nullptr;
  g_variant_get(reply.value().get(), "(v)", &value);
  // Owns the reference that g_variant_get handed out; value stays usable below only while this
  // lives.
  Variant inhibited = variantOf(value);
  if (!g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN)) return inhibition_.has_value();
  return g_variant_get_boolean(value) != FALSE;
}

Status DoNotDisturb::inhibit(bool on) {
  // Compares with the inhibition held here, not with the service's state. Asking twice for on
  // therefore keeps the first cookie instead of overwriting it, and off without an inhibition
  // succeeds without a call.
  if (on == inhibition_.has_value()) return {};
  if (!on) {
    auto released =
        inhibition_->bus.call(kNotifications, kNotificationsPath, kNotifications, "UnInhibit",
                              g_variant_new("(u)", inhibition_->cookie), nullptr);
    // Closing the connection lets the inhibition go as well, also when UnInhibit failed.
    inhibition_.reset();
    // The error is passed on although inhibition_ is already empty, so a second set(false) returns
    // success at once.
    if (!released.ok()) return released.error();
    return {};
  }
  auto bus = SessionBusConnection::open();
  if (!bus.ok()) return bus.error();
  // The empty hints array is built with an explicit type because an array without elements has
  // none to infer.
  auto reply =
      bus.value().call(kNotifications, kNotificationsPath, kNotifications, "Inhibit",
                       g_variant_new("(ss@a{sv})", application_.c_str(), kInhibitReason,
                                     g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)),
                       "(u)");
  if (!reply.ok()) return reply.error();
  std::uint32_t cookie = 0;
  g_variant_get(reply.value().get(), "(u)", &cookie);
  // Keeping the connection beside the cookie is what holds the inhibition after the local bus goes
  // out of scope. On the failure paths above nothing is stored, so the new connection is dropped.
  inhibition_ = Inhibition{bus.value(), cookie};
  return {};
}

}  // namespace desktop::services
