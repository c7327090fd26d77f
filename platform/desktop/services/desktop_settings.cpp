#include "platform/desktop/services/desktop_settings.h"

#include <gio/gio.h>

#include "platform/desktop/services/bus_service.h"

namespace desktop::services {

// A schema and the settings object that reads and writes its keys.
struct SchemaSettings {
  std::string schemaId;
  GSettingsSchema* schema;
  GSettings* settings;

  SchemaSettings(std::string id, GSettingsSchema* found)
      : schemaId(std::move(id)),
        schema(found),
        settings(g_settings_new_full(found, nullptr, nullptr)) {}
  SchemaSettings(const SchemaSettings&) = delete;
  SchemaSettings& operator=(const SchemaSettings&) = delete;
  ~SchemaSettings() {
    g_object_unref(settings);
    g_settings_schema_unref(schema);
  }
};

namespace {

using Variant = std::unique_ptr<GVariant, decltype(&g_variant_unref)>;

// A value just made (a floating reference, which this takes) or one GSettings handed over (a
// full reference, which this keeps): either way, the one reference there is afterwards. A
// value read from the store holds the store's file in memory while it lasts.
Variant owned(GVariant* value) {
  if (g_variant_is_floating(value)) g_variant_ref_sink(value);
  return {value, g_variant_unref};
}

using SchemaKey = std::unique_ptr<GSettingsSchemaKey, decltype(&g_settings_schema_key_unref)>;

// The key's description in the schema, when the key is there and holds values of TYPE.
Result<SchemaKey> keyOf(GSettingsSchema* schema, const std::string& schemaId,
                        const std::string& key, const GVariantType* type) {
  if (!g_settings_schema_has_key(schema, key.c_str())) {
    return Error{ErrorKind::invalidArgument, "no key " + key + " in " + schemaId};
  }
  SchemaKey found(g_settings_schema_get_key(schema, key.c_str()), g_settings_schema_key_unref);
  if (!g_variant_type_equal(g_settings_schema_key_get_value_type(found.get()), type)) {
    return Error{ErrorKind::invalidArgument, key + " in " + schemaId + " is not of that type"};
  }
  return found;
}

// Writes the changes together, after checking every one of them.
Status write(SchemaSettings& handles, const std::vector<std::pair<std::string, Variant>>& changes) {
  for (const auto& [key, value] : changes) {
    auto found = keyOf(handles.schema, handles.schemaId, key, g_variant_get_type(value.get()));
    if (!found.ok()) return found.error();
    if (!g_settings_schema_key_range_check(found.value().get(), value.get())) {
      return Error{ErrorKind::invalidArgument,
                   "a value out of the range of " + key + " in " + handles.schemaId};
    }
    if (!g_settings_is_writable(handles.settings, key.c_str())) {
      return Error{ErrorKind::failed, key + " in " + handles.schemaId + " cannot be changed"};
    }
  }
  // A settings object of its own in delayed mode, so that the changes reach the store as one.
  GSettings* batch = g_settings_new_full(handles.schema, nullptr, nullptr);
  g_settings_delay(batch);
  for (const auto& [key, value] : changes) g_settings_set_value(batch, key.c_str(), value.get());
  g_settings_apply(batch);
  g_object_unref(batch);
  g_settings_sync();
  // A write that the store refuses comes back as the old value.
  for (const auto& [key, value] : changes) {
    Variant stored = owned(g_settings_get_value(handles.settings, key.c_str()));
    if (!g_variant_equal(stored.get(), value.get())) {
      return Error{ErrorKind::failed,
                   "the desktop did not keep " + key + " in " + handles.schemaId};
    }
  }
  return {};
}

}  // namespace

Result<DesktopSettings> DesktopSettings::open(const std::string& schemaId) {
  if (!sharedSessionBusUsable()) {
    return Error{ErrorKind::unavailable, "no session bus for the settings of " + schemaId};
  }
  // g_settings_new stops the program for a schema it does not know, so look it up first.
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema =
      source ? g_settings_schema_source_lookup(source, schemaId.c_str(), TRUE) : nullptr;
  if (!schema) return Error{ErrorKind::unavailable, "no settings schema " + schemaId};
  return DesktopSettings(std::make_shared<SchemaSettings>(schemaId, schema));
}

Result<bool> DesktopSettings::boolean(const std::string& key) const {
  auto found = keyOf(handles_->schema, handles_->schemaId, key, G_VARIANT_TYPE_BOOLEAN);
  if (!found.ok()) return found.error();
  return g_settings_get_boolean(handles_->settings, key.c_str()) != FALSE;
}

Result<std::string> DesktopSettings::string(const std::string& key) const {
  auto found = keyOf(handles_->schema, handles_->schemaId, key, G_VARIANT_TYPE_STRING);
  if (!found.ok()) return found.error();
  Variant value = owned(g_settings_get_value(handles_->settings, key.c_str()));
  return std::string(g_variant_get_string(value.get(), nullptr));
}

Status DesktopSettings::setBoolean(const std::string& key, bool value) {
  std::vector<std::pair<std::string, Variant>> changes;
  changes.emplace_back(key, owned(g_variant_new_boolean(value)));
  return write(*handles_, changes);
}

Status DesktopSettings::setStrings(const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<std::pair<std::string, Variant>> changes;
  for (const auto& [key, text] : values)
    changes.emplace_back(key, owned(g_variant_new_string(text.c_str())));
  return write(*handles_, changes);
}

Result<std::string> DesktopSettings::valueText(const std::string& key) const {
  if (!g_settings_schema_has_key(handles_->schema, key.c_str())) {
    return Error{ErrorKind::invalidArgument, "no key " + key + " in " + handles_->schemaId};
  }
  Variant value = owned(g_settings_get_value(handles_->settings, key.c_str()));
  char* text = g_variant_print(value.get(), TRUE);
  std::string printed = text;
  g_free(text);
  return printed;
}

Status DesktopSettings::setValueTexts(
    const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<std::pair<std::string, Variant>> changes;
  for (const auto& [key, text] : values) {
    if (!g_settings_schema_has_key(handles_->schema, key.c_str())) {
      return Error{ErrorKind::invalidArgument, "no key " + key + " in " + handles_->schemaId};
    }
    SchemaKey found(g_settings_schema_get_key(handles_->schema, key.c_str()),
                    g_settings_schema_key_unref);
    GVariant* parsed = g_variant_parse(g_settings_schema_key_get_value_type(found.get()),
                                       text.c_str(), nullptr, nullptr, nullptr);
    if (!parsed) {
      return Error{ErrorKind::invalidArgument, "not a value of " + key + ": " + text};
    }
    changes.emplace_back(key, owned(parsed));
  }
  return write(*handles_, changes);
}

}  // namespace desktop::services
