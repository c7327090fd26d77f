#include <glib.h>

#include <nlohmann/json.hpp>

#include "platform/desktop/services/bus_call.h"
#include "platform/desktop/services/picture_uri.h"
#include "platform/desktop/services/plasma_desktops.h"
#include "platform/desktop/services/wallpaper.h"

// KDE Plasma keeps a wallpaper for each of its desktops (one per screen and activity) in the
// shell's own configuration, reached through a script the shell runs
// (org.kde.PlasmaShell.evaluateScript). The picture is the "Image" of the org.kde.image
// wallpaper, its "FillMode" how it fills the screen. Every text put into a script is a JSON
// string literal, so that no path can change what the script does.

namespace desktop::services {

namespace {

constexpr const char* kImagePlugin = "org.kde.image";

std::string literal(const std::string& text) {
  // ASCII only: no line or paragraph separator can end the literal early.
  return nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

Result<std::string> evaluate(const std::string& script) {
  auto bus = SessionBusConnection::open();
  if (!bus.ok()) return bus.error();
  auto reply = bus.value().call("org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell",
                                "evaluateScript", g_variant_new("(s)", script.c_str()), "(s)",
                                std::chrono::seconds(5));
  if (!reply.ok()) {
    Error failure = reply.error();
    failure.message = "KDE Plasma's shell: " + failure.message;
    return failure;
  }
  const char* output = nullptr;
  g_variant_get(reply.value().get(), "(&s)", &output);
  return std::string(output);
}

constexpr const char* kReadScript =
    "var found = [];"
    "desktops().forEach(function (d) {"
    "  d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];"
    "  found.push(JSON.stringify({id: d.id, screen: d.screen, plugin: d.wallpaperPlugin,"
    "    image: String(d.readConfig('Image') || ''),"
    "    fillMode: String(d.readConfig('FillMode') === undefined ? '' : "
    "d.readConfig('FillMode'))}));"
    "});"
    "print(found.join('\\n'));";

Result<std::vector<PlasmaDesktop>> readDesktops() {
  auto output = evaluate(kReadScript);
  if (!output.ok()) return output.error();
  return parsePlasmaDesktops(output.value());
}

std::string pathOf(const std::string& image) {
  if (image.rfind("file:", 0) != 0) return image;
  return picturePathOfUri(image).value_or("");
}

// Plasma's fill modes by GNOME's names: stretch, fit, crop, tile, tile vertically, tile
// horizontally, pad.
std::string placementOf(const std::string& fillMode) {
  static const char* kPlacements[] = {"stretched", "scaled",    "zoom",    "wallpaper",
                                      "wallpaper", "wallpaper", "centered"};
  if (fillMode.size() != 1 || fillMode[0] < '0' || fillMode[0] > '6') return "zoom";
  return kPlacements[fillMode[0] - '0'];
}

// Writes the org.kde.image wallpaper of desktop ID: its plugin, picture and fill mode; an empty
// fill mode or picture is removed, as it was not set.
std::string writeScript(long id, const std::string& plugin, const std::string& image,
                        const std::string& fillMode) {
  std::string script = "var d = desktopById(" + std::to_string(id) + ");";
  script += "if (d) {";
  script += " d.wallpaperPlugin = " + literal(plugin) + ";";
  script += " d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];";
  script += " d.writeConfig('Image', " + literal(image) + ");";
  if (!fillMode.empty()) script += " d.writeConfig('FillMode', " + literal(fillMode) + ");";
  script += " d.reloadConfig(); }";
  return script;
}

class PlasmaWallpaper : public WallpaperSettings {
 public:
  bool onePictureForAll() const override { return false; }

  Result<ShownWallpaper> shown(const WallpaperPlace& place) const override {
    auto desktop = firstOn(place);
    if (!desktop.ok()) return desktop.error();
    ShownWallpaper shown;
    // Another plugin (a slideshow, a colour) draws something else, but its Image still names
    // the picture to put back with it.
    shown.chosenPicture = pathOf(desktop.value().image);
    if (desktop.value().plugin == kImagePlugin) shown.picture = shown.chosenPicture;
    shown.placement = placementOf(desktop.value().fillMode);
    return shown;
  }

  Result<std::map<std::string, std::string>> options(const WallpaperPlace& place) const override {
    auto desktop = firstOn(place);
    if (!desktop.ok()) return desktop.error();
    return std::map<std::string, std::string>{
        {"FillMode", desktop.value().fillMode.empty() ? "2" : desktop.value().fillMode}};
  }

  Result<WallpaperValues> values(const WallpaperPlace& place) const override {
    auto desktops = readDesktops();
    if (!desktops.ok()) return desktops.error();
    WallpaperValues values;
    for (const PlasmaDesktop& desktop : desktops.value()) {
      if (desktop.screen != place.index) continue;
      std::string id = std::to_string(desktop.id);
      values.emplace_back(id + "/plugin", literal(desktop.plugin));
      values.emplace_back(id + "/Image", literal(desktop.image));
      values.emplace_back(id + "/FillMode", literal(desktop.fillMode));
    }
    return values;
  }

  Status show(const WallpaperPlace& place, const std::string& path,
              const std::map<std::string, std::string>& options) override {
    auto desktops = readDesktops();
    if (!desktops.ok()) return desktops.error();
    char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (!uri) return Error{ErrorKind::invalidArgument, "no file URI for " + path};
    std::string image = uri;
    g_free(uri);
    std::string fillMode;
    if (auto chosen = options.find("FillMode"); chosen != options.end()) fillMode = chosen->second;
    if (placementOf(fillMode) == "zoom" && fillMode != "2") fillMode.clear();
    std::string script;
    for (const PlasmaDesktop& desktop : desktops.value()) {
      if (desktop.screen == place.index)
        script += writeScript(desktop.id, kImagePlugin, image, fillMode);
    }
    if (script.empty()) {
      return Error{ErrorKind::notFound,
                   "KDE Plasma has no desktop on screen " + std::to_string(place.index)};
    }
    auto done = evaluate(script);
    if (!done.ok()) return done.error();
    return {};
  }

  Status restore(const WallpaperValues& values) override {
    std::map<long, std::map<std::string, std::string>> desktops;
    for (const auto& [key, text] : values) {
      std::size_t slash = key.find('/');
      auto parsed = nlohmann::json::parse(text.value_or("\"\""), nullptr, false);
      if (slash == std::string::npos || !parsed.is_string()) {
        return Error{ErrorKind::invalidArgument, "not a value of " + key};
      }
      try {
        desktops[std::stol(key.substr(0, slash))][key.substr(slash + 1)] = parsed;
      } catch (const std::exception&) {
        return Error{ErrorKind::invalidArgument, "not a Plasma desktop: " + key};
      }
    }
    std::string script;
    for (auto& [id, settings] : desktops)
      script += writeScript(id, settings["plugin"], settings["Image"], settings["FillMode"]);
    if (script.empty()) return {};
    auto done = evaluate(script);
    if (!done.ok()) return done.error();
    return {};
  }

 private:
  static Result<PlasmaDesktop> firstOn(const WallpaperPlace& place) {
    auto desktops = readDesktops();
    if (!desktops.ok()) return desktops.error();
    for (const PlasmaDesktop& desktop : desktops.value()) {
      if (desktop.screen == place.index) return desktop;
    }
    return Error{ErrorKind::notFound,
                 "KDE Plasma has no desktop on screen " + std::to_string(place.index)};
  }
};

}  // namespace

std::unique_ptr<WallpaperSettings> plasmaWallpaper() {
  return std::make_unique<PlasmaWallpaper>();
}

}  // namespace desktop::services
