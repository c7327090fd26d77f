/*
 * Reads and changes the wallpaper through GSettings on desktops that keep a single picture.
 * keysOf() picks the schema and key names once, at construction, and each operation that reads or
 * writes opens the schema anew, so no settings handle is kept between calls. values() and
 * restore() exchange values as texts under their key names, so the result of one can be handed to
 * the other, while show() works with plain strings and first converts the path to the form the
 * schema stores.
 */
#include <glib.h>

#include "platform/desktop/services/desktop_settings.h"
#include "platform/desktop/services/picture_uri.h"
#include "platform/desktop/services/wallpaper.h"

// GNOME, MATE and Cinnamon keep one picture for every monitor in GSettings, with how it fills
// them and the colour behind it. GNOME has a second picture for its dark style; a new picture is
// shown in both.

namespace desktop::services {

namespace {

// The two defaulted names are shared by all the schemas below, so keysOf() fills in only the first
// four members.
struct SettingsKeys {
  const char* schema;
  const char* picture;
  bool pictureIsUri;        // MATE keeps a path
  const char* darkPicture;  // null where there is none
  const char* options = "picture-options";
  const char* colour = "primary-color";
};

SettingsKeys keysOf(DesktopKind desktop) {
  switch (desktop) {
    case DesktopKind::mate:
      return {"org.mate.background", "picture-filename", false, nullptr};
    case DesktopKind::cinnamon:
      return {"org.cinnamon.desktop.background", "picture-uri", true, nullptr};
    // Any kind not named above gets GNOME's keys.
    default:
      return {"org.gnome.desktop.background", "picture-uri", true, "picture-uri-dark"};
  }
}

// A URI that names no local file becomes an empty path; a value that is already a path passes
// through unchecked.
std::string pathOf(const std::string& value, bool isUri) {
  if (!isUri) return value;
  return picturePathOfUri(value).value_or("");
}

std::optional<std::string> valueOf(const std::string& path, bool isUri) {
  if (!isUri) return path;
  char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (!uri) return std::nullopt;
  std::string text = uri;
  g_free(uri);
  return text;
}

class SettingsWallpaper : public WallpaperSettings {
 public:
  explicit SettingsWallpaper(DesktopKind desktop) : keys_(keysOf(desktop)) {}

  bool onePictureForAll() const override { return true; }

  Result<ShownWallpaper> shown(const WallpaperPlace&) const override {
    auto settings = DesktopSettings::open(keys_.schema);
    if (!settings.ok()) return settings.error();
    // In the dark style `picture` comes from the dark key while `chosenPicture` still comes from
    // the main one, so the two can differ.
    const char* pictureKey = keys_.darkPicture && inDarkStyle() ? keys_.darkPicture : keys_.picture;
    auto picture = settings.value().string(pictureKey);
    if (!picture.ok()) return picture.error();
    auto chosen = settings.value().string(keys_.picture);
    if (!chosen.ok()) return chosen.error();
    ShownWallpaper shown;
    shown.picture = pathOf(picture.value(), keys_.pictureIsUri);
    shown.chosenPicture = pathOf(chosen.value(), keys_.pictureIsUri);
    // The picture keys above are required, but from here on a key that cannot be read only leaves
    // its field unset.
    if (auto options = settings.value().string(keys_.options); options.ok())
      shown.placement = options.value();
    if (auto colour = settings.value().string(keys_.colour); colour.ok())
      shown.colour = colour.value();
    if (auto colour = settings.value().string("secondary-color"); colour.ok())
      shown.secondColour = colour.value();
    if (auto shading = settings.value().string("color-shading-type"); shading.ok())
      shown.shading = shading.value();
    return shown;
  }

  Result<std::map<std::string, std::string>> options(const WallpaperPlace&) const override {
    auto settings = DesktopSettings::open(keys_.schema);
    if (!settings.ok()) return settings.error();
    auto options = settings.value().string(keys_.options);
    if (!options.ok()) return options.error();
    // The entry is named by the settings key itself, the name show() looks up, so this map can be
    // passed back to it.
    return std::map<std::string, std::string>{{keys_.options, options.value()}};
  }

  Result<WallpaperValues> values(const WallpaperPlace&) const override {
    auto settings = DesktopSettings::open(keys_.schema);
    if (!settings.ok()) return settings.error();
    WallpaperValues values;
    for (const char* key : savedKeys()) {
      auto text = settings.value().valueText(key);
      // One unreadable key fails the whole call, so a caller never gets a partial set to restore
      // from.
      if (!text.ok()) return text.error();
      values.emplace_back(key, text.value());
    }
    return values;
  }

  Status show(const WallpaperPlace&, const std::string& path,
              const std::map<std::string, std::string>& options) override {
    auto settings = DesktopSettings::open(keys_.schema);
    if (!settings.ok()) return settings.error();
    // Converted before anything is written, so a path that has no URI leaves the settings as they
    // were.
    std::optional<std::string> value = valueOf(path, keys_.pictureIsUri);
    if (!value) return Error{ErrorKind::invalidArgument, "no file URI for " + path};
    std::vector<std::pair<std::string, std::string>> changes{{keys_.picture, *value}};
    if (keys_.darkPicture) changes.emplace_back(keys_.darkPicture, *value);
    // Other entries in the map are ignored, and without this one the present placement stays.
    if (auto chosen = options.find(keys_.options); chosen != options.end())
      changes.emplace_back(keys_.options, chosen->second);
    return settings.value().setStrings(changes);
  }

  Status restore(const WallpaperValues& values) override {
    auto settings = DesktopSettings::open(keys_.schema);
    if (!settings.ok()) return settings.error();
    std::vector<std::pair<std::string, std::string>> changes;
    for (const auto& [key, text] : values) {
      // An entry without a text is skipped, and its key keeps the value it has now.
      if (text) changes.emplace_back(key, *text);
    }
    return settings.value().setValueTexts(changes);
  }

 private:
  // These are the keys that show() may write. A key added there must be added here too, or
  // restore() would not bring it back.
  std::vector<const char*> savedKeys() const {
    std::vector<const char*> keys{keys_.picture};
    if (keys_.darkPicture) keys.push_back(keys_.darkPicture);
    keys.push_back(keys_.options);
    return keys;
  }

  // GNOME's dark style shows the dark picture.
  static bool inDarkStyle() {
    // The style is kept in a schema apart from the background's. If it cannot be read, the main
    // picture is used.
    auto settings = DesktopSettings::open("org.gnome.desktop.interface");
    if (!settings.ok()) return false;
    auto scheme = settings.value().string("color-scheme");
    return scheme.ok() && scheme.value() == "prefer-dark";
  }

  SettingsKeys keys_;
};

}  // namespace

std::unique_ptr<WallpaperSettings> settingsWallpaperOf(DesktopKind desktop) {
  return std::make_unique<SettingsWallpaper>(desktop);
}

}  // namespace desktop::services
