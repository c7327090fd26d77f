#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/services/result.h"

// The desktop's own settings, through GSettings (GNOME keeps them in dconf). A schema this
// system does not have, a key the schema does not have or a value of the wrong type is an error,
// never GLib's abort.

namespace desktop::services {

struct SchemaSettings;

class DesktopSettings {
 public:
  // The settings of one schema, e.g. "org.gnome.desktop.background".
  static Result<DesktopSettings> open(const std::string& schemaId);

  Result<bool> boolean(const std::string& key) const;
  Status setBoolean(const std::string& key, bool value);

  // A text key, or a choice key read as its name ("zoom" for the picture options).
  Result<std::string> string(const std::string& key) const;
  // Changes the keys together: none of them changes when one is wrong.
  Status setStrings(const std::vector<std::pair<std::string, std::string>>& values);

  // Any key's value as GVariant text ("'zoom'", "true"), and such texts written back together,
  // value for value.
  Result<std::string> valueText(const std::string& key) const;
  Status setValueTexts(const std::vector<std::pair<std::string, std::string>>& values);

 private:
  explicit DesktopSettings(std::shared_ptr<SchemaSettings> handles)
      : handles_(std::move(handles)) {}

  std::shared_ptr<SchemaSettings> handles_;
};

}  // namespace desktop::services
