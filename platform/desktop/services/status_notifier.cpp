#include "platform/desktop/services/status_notifier.h"

#include <unistd.h>

#include <chrono>

namespace desktop::services {

namespace {

// Serves as both the bus name and the interface name in the registration call.
constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr int kCallTimeoutMs = 5000;

constexpr const char* kIntrospection = R"xml(
<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <method name="Activate"> <arg name="x" type="i" direction="in"/> <arg name="y" type="i" direction="in"/> </method>
    <method name="SecondaryActivate"> <arg name="x" type="i" direction="in"/> <arg name="y" type="i" direction="in"/> </method>
    <method name="ContextMenu"> <arg name="x" type="i" direction="in"/> <arg name="y" type="i" direction="in"/> </method>
    <method name="Scroll"> <arg name="delta" type="i" direction="in"/> <arg name="orientation" type="s" direction="in"/> </method>
    <signal name="NewIcon"/>
    <signal name="NewTitle"/>
    <signal name="NewStatus"> <arg name="status" type="s"/> </signal>
  </interface>
</node>)xml";

}  // namespace

std::unique_ptr<StatusNotifierItem> StatusNotifierItem::start(const std::string& id,
                                                              const std::string& title,
                                                              Callbacks callbacks) {
  const std::string address = sessionBusAddress();
  if (address.empty()) return nullptr;
  std::unique_ptr<StatusNotifierItem> item(new StatusNotifierItem(id, title, std::move(callbacks)));
  item->thread_.start([self = item.get()] { self->serve(); });
  // Past the limit the item goes on without a watcher, and takes one that answers later.
  std::unique_lock lock(item->mutex_);
  item->answered_.wait_for(lock, std::chrono::seconds(1), [&] { return item->heardOfWatcher_; });
  item->started_ = true;
  item->reported_ = item->registered_;
  return item;
}

// The process id keeps the names of different processes apart, e.g.
// org.kde.StatusNotifierItem-4242-1. The last number is fixed, so a second item in the same
// process would ask for the same name.
StatusNotifierItem::StatusNotifierItem(const std::string& id, const std::string& title,
                                       Callbacks callbacks)
    : id_(id),
      title_(title),
      busName_("org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1"),
      callbacks_(std::move(callbacks)) {}

StatusNotifierItem::~StatusNotifierItem() = default;

bool StatusNotifierItem::registered() const {
  std::lock_guard lock(mutex_);
  return registered_;
}

// Before the connection is set the icon is only stored, and a panel gets it when it reads
// IconPixmap.
void StatusNotifierItem::setIcon(std::vector<IconPixmap> pixmaps) {
  std::lock_guard lock(mutex_);
  pixmaps_ = std::move(pixmaps);
  if (connection_) {
    // The signal carries no image; it tells the panel to read the property again. The lock is held
    // so that serve() cannot clear and close the connection meanwhile.
    g_dbus_connection_emit_signal(connection_, nullptr, kItemPath, kItemInterface, "NewIcon",
                                  nullptr, nullptr);
  }
}

void StatusNotifierItem::serve() {
  node_ = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  Retry retry(thread_.context(), [this] { return connect(); });
  retry_ = &retry;
  retry.start();
  thread_.run();
  disconnect();
  retry_ = nullptr;
  g_dbus_node_info_unref(node_);
}

bool StatusNotifierItem::connect() {
  const std::string address = sessionBusAddress();
  GError* error = nullptr;
  GDBusConnection* connection = address.empty() ? nullptr : connectToBus(address, &error);
  static const GDBusInterfaceVTable vtable = {onMethodCall, onGetProperty, nullptr, {}};
  const guint registration =
      connection ? g_dbus_connection_register_object(connection, kItemPath, node_->interfaces[0],
                                                     &vtable, this, nullptr, &error)
                 : 0;
  if (!registration || !ownBusName(connection, busName_, kCallTimeoutMs, &error)) {
    if (error) g_error_free(error);
    if (registration) g_dbus_connection_unregister_object(connection, registration);
    if (connection) {
      g_dbus_connection_close_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    setRegistered(false);  // no item on this bus: the tray it is then
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    connection_ = connection;
  }
  registration_ = registration;
  closedHandler_ = g_signal_connect(
      connection, "closed", G_CALLBACK(+[](GDBusConnection*, gboolean, GError*, gpointer self) {
        // GLib holds the connection until the signal has run.
        static_cast<StatusNotifierItem*>(self)->lost();
      }),
      this);
  watch_ = g_bus_watch_name_on_connection(
      connection, kWatcher, G_BUS_NAME_WATCHER_FLAGS_NONE,
      [](GDBusConnection*, const char*, const char*, gpointer self) {
        static_cast<StatusNotifierItem*>(self)->watcherAppeared();
      },
      [](GDBusConnection*, const char*, gpointer self) {
        static_cast<StatusNotifierItem*>(self)->setRegistered(false);
      },
      this, nullptr);
  return true;
}

void StatusNotifierItem::lost() {
  disconnect();
  setRegistered(false);
  retry_->start();
}

void StatusNotifierItem::disconnect() {
  GDBusConnection* connection = nullptr;
  {
    std::lock_guard lock(mutex_);
    std::swap(connection, connection_);
  }
  if (!connection) return;
  g_signal_handler_disconnect(connection, closedHandler_);
  g_bus_unwatch_name(watch_);
  g_dbus_connection_unregister_object(connection, registration_);
  g_dbus_connection_close_sync(connection, nullptr, nullptr);
  g_object_unref(connection);
}

void StatusNotifierItem::watcherAppeared() {
  // Asynchronously: the watcher may ask for the item's properties before it answers.
  g_dbus_connection_call(
      connection_, kWatcher, "/StatusNotifierWatcher", kWatcher, "RegisterStatusNotifierItem",
      g_variant_new("(s)", busName_.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs,
      nullptr,
      [](GObject* source, GAsyncResult* result, gpointer self) {
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
        if (reply) g_variant_unref(reply);
        if (error) g_error_free(error);
        // Only whether there was a reply matters here, as the reference is already given back. A
        // refusal and a timeout both count as not registered.
        static_cast<StatusNotifierItem*>(self)->setRegistered(reply != nullptr);
      },
      this);
}

// Every piece of news about the watcher ends up here, from the watch, the registration reply or a
// failed setup.
void StatusNotifierItem::setRegistered(bool registered) {
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    registered_ = registered;
    heardOfWatcher_ = true;
    // Before start has returned its caller reads registered() instead.
    changed = started_ && reported_ != registered;
    // Remembering what was told keeps repeats quiet: true, false, false gives the callback one
    // true and one false.
    if (changed) reported_ = registered;
  }
  answered_.notify_all();
  // Called without the lock, because a callback that uses registered() or setIcon() would
  // otherwise block on mutex_ forever.
  if (changed && callbacks_.registrationChanged) callbacks_.registrationChanged(registered);
}

void StatusNotifierItem::onMethodCall(GDBusConnection*, const char*, const char*, const char*,
                                      const char* method, GVariant* parameters,
                                      GDBusMethodInvocation* invocation, gpointer self) {
  auto* item = static_cast<StatusNotifierItem*>(self);
  // Replies before the click is handled, so the panel does not wait for the callback. Null stands
  // for an empty reply, which suits all four methods.
  g_dbus_method_invocation_return_value(invocation, nullptr);
  // Scroll has to leave here: its arguments are a number and a string and would not fit the two
  // integers unpacked below.
  if (g_str_equal(method, "Scroll") || !item->callbacks_.clicked) return;
  gint32 x = 0;
  gint32 y = 0;
  g_variant_get(parameters, "(ii)", &x, &y);
  const NotifierClick click = g_str_equal(method, "ContextMenu")         ? NotifierClick::Context
                              : g_str_equal(method, "SecondaryActivate") ? NotifierClick::Secondary
                                                                         : NotifierClick::Primary;
  item->callbacks_.clicked(click, x, y);
}

GVariant* StatusNotifierItem::onGetProperty(GDBusConnection*, const char*, const char*, const char*,
                                            const char* name, GError**, gpointer self) {
  return static_cast<StatusNotifierItem*>(self)->property(name);
}

GVariant* StatusNotifierItem::property(const char* name) {
  if (g_str_equal(name, "Category")) return g_variant_new_string("ApplicationStatus");
  if (g_str_equal(name, "Id")) return g_variant_new_string(id_.c_str());
  if (g_str_equal(name, "Title")) return g_variant_new_string(title_.c_str());
  if (g_str_equal(name, "Status")) return g_variant_new_string("Active");
  if (g_str_equal(name, "IconName")) return g_variant_new_string("");
  if (g_str_equal(name, "ItemIsMenu")) return g_variant_new_boolean(FALSE);
  // The panel's tooltip: the app's name, without an icon or a text of its own.
  if (g_str_equal(name, "ToolTip"))
    return g_variant_new("(s@a(iiay)ss)", "",
                         g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0), title_.c_str(),
                         "");
  GVariantBuilder pixmaps;
  g_variant_builder_init(&pixmaps, G_VARIANT_TYPE("a(iiay)"));
  std::lock_guard lock(mutex_);
  for (const IconPixmap& pixmap : pixmaps_) {
    GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, pixmap.argb.data(),
                                                pixmap.argb.size(), sizeof(std::uint8_t));
    g_variant_builder_add(&pixmaps, "(ii@ay)", pixmap.width, pixmap.height, bytes);
  }
  return g_variant_builder_end(&pixmaps);
}

// Opens a connection for this one call and blocks until the item replies or the call times out.
bool clickStatusNotifierItem(const std::string& busName, NotifierClick click, int x, int y,
                             std::string& message) {
  const std::string address = sessionBusAddress();
  if (address.empty()) {
    message = "no session bus";
    return false;
  }
  GError* error = nullptr;
  GDBusConnection* connection = connectToBus(address, &error);
  GVariant* reply = nullptr;
  if (connection) {
    const char* method = click == NotifierClick::Context     ? "ContextMenu"
                         : click == NotifierClick::Secondary ? "SecondaryActivate"
                                                             : "Activate";
    reply = g_dbus_connection_call_sync(connection, busName.c_str(), kItemPath, kItemInterface,
                                        method, g_variant_new("(ii)", x, y), nullptr,
                                        G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    g_object_unref(connection);
  }
  if (reply) {
    g_variant_unref(reply);
    return true;
  }
  // Covers a failed connection as well as a failed call. The text is copied before the error that
  // owns it is freed.
  message = error ? error->message : "the item did not answer";
  if (error) g_error_free(error);
  return false;
}

}  // namespace desktop::services
