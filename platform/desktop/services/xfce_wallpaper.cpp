/*
 * Reads and changes the wallpaper of one monitor under Xfce by way of xfconf properties, holding
 * no state of its own between calls. A read first settles which workspace counts, then turns that
 * workspace's properties into a picture, a placement, colours and a shading. A change writes the
 * same picture to each workspace found for the monitor. To undo a change, values() must run before
 * show(), because show() overwrites what values() records; restore() then takes that record back
 * property by property.
 */
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "platform/desktop/services/wallpaper.h"
#include "platform/desktop/services/xfconf.h"

// xfdesktop keeps a picture for each monitor and workspace in xfconf's "xfce4-desktop" channel:
// /backdrop/screen0/monitor<NAME>/workspace<N>/last-image, with how it fills the monitor in
// image-style beside it. In single-workspace mode every workspace shows that of one.

namespace desktop::services {

namespace {

constexpr const char* kChannel = "xfce4-desktop";
constexpr const char* kImage = "last-image";
constexpr const char* kStyle = "image-style";
constexpr int kDefaultStyle = 5;  // zoomed

std::string monitorBase(const WallpaperPlace& place) {
  return "/backdrop/screen0/monitor" + place.monitor;
}

std::string workspaceBase(const WallpaperPlace& place, int workspace) {
  return monitorBase(place) + "/workspace" + std::to_string(workspace);
}

// xfdesktop's image styles by GNOME's names: none, centered, tiled, stretched, scaled, zoomed,
// spanning screens.
std::string placementOf(int style) {
  static const char* kPlacements[] = {"none",   "centered", "wallpaper", "stretched",
                                      "scaled", "zoom",     "spanned"};
  // The array holds seven names, so only 0 to 6 may index it. A stored 7 or -1 reads as "zoom",
  // the name that kDefaultStyle (5) also gives.
  if (style < 0 || style > 6) return "zoom";
  return kPlacements[style];
}

std::string printed(GVariant* value) {
  // TRUE writes type annotations where the text alone would be ambiguous, so that restore() can
  // parse it with no expected type and get the same type back: an int32 prints as 5, but a uint32
  // as uint32 5. The text is allocated by GLib and freed once it is copied.
  char* text = g_variant_print(value, TRUE);
  std::string result = text;
  g_free(text);
  return result;
}

class XfceWallpaper : public WallpaperSettings {
 public:
  bool onePictureForAll() const override { return false; }

  Result<ShownWallpaper> shown(const WallpaperPlace& place) const override {
    auto workspace = shownWorkspace(place);
    if (!workspace.ok()) return workspace.error();
    std::string base = workspaceBase(place, workspace.value());
    auto image = xfconf::property(kChannel, base + "/" + kImage);
    if (!image.ok()) return image.error();
    ShownWallpaper shown;
    // An image that is unset or not a string leaves the picture at its initial value and the rest
    // is still read; only a failed call ends in an error.
    if (image.value() && g_variant_is_of_type(image.value()->get(), G_VARIANT_TYPE_STRING))
      shown.picture = g_variant_get_string(image.value()->get(), nullptr);
    shown.chosenPicture = shown.picture;
    shown.placement = placementOf(style(base));
    // A colour that is unset or cannot be read leaves the field as ShownWallpaper starts it,
    // without failing the whole reading.
    if (auto colour = colourOf(base + "/rgba1")) shown.colour = *colour;
    if (auto colour = colourOf(base + "/rgba2")) shown.secondColour = *colour;
    shown.shading = shadingOf(base);
    return shown;
  }

  Result<std::map<std::string, std::string>> options(const WallpaperPlace& place) const override {
    auto workspace = shownWorkspace(place);
    if (!workspace.ok()) return workspace.error();
    // The key is the one show() looks up, so this map can be handed back to it. With no style
    // stored the text is "5", not an empty map.
    return std::map<std::string, std::string>{
        {kStyle, std::to_string(style(workspaceBase(place, workspace.value())))}};
  }

  Result<WallpaperValues> values(const WallpaperPlace& place) const override {
    auto workspaces = workspacesOf(place);
    if (!workspaces.ok()) return workspaces.error();
    // One call fetches all the monitor's properties, and the loop below looks them up by full name
    // instead of asking xfconfd for each key.
    auto stored = xfconf::properties(kChannel, monitorBase(place));
    if (!stored.ok()) return stored.error();
    WallpaperValues values;
    for (int workspace : workspaces.value()) {
      for (const char* key : {kImage, kStyle}) {
        std::string name = workspaceBase(place, workspace) + "/" + key;
        auto found = stored.value().find(name);
        // A property that is not set still gets an entry, with nothing as its text. restore()
        // needs that to tell "remove it again" from "write this value back".
        values.emplace_back(name, found == stored.value().end()
                                      ? std::nullopt
                                      : std::optional<std::string>(printed(found->second.get())));
      }
    }
    return values;
  }

  Status show(const WallpaperPlace& place, const std::string& path,
              const std::map<std::string, std::string>& options) override {
    auto workspaces = workspacesOf(place);
    if (!workspaces.ok()) return workspaces.error();
    // Stays empty when the option is missing, is not a number or lies outside 0 to 6. The picture
    // is then set all the same and each workspace keeps the style it has.
    std::optional<int> chosenStyle;
    if (auto chosen = options.find(kStyle); chosen != options.end()) {
      try {
        int style = std::stoi(chosen->second);
        if (style >= 0 && style <= 6) chosenStyle = style;
      } catch (const std::exception&) {
      }
    }
    // The first write that fails ends the loop, so workspaces handled before it already have the
    // new picture.
    for (int workspace : workspaces.value()) {
      std::string base = workspaceBase(place, workspace);
      Status image =
          xfconf::setProperty(kChannel, base + "/" + kImage, g_variant_new_string(path.c_str()));
      if (!image.ok()) return image;
      if (chosenStyle) {
        Status style =
            xfconf::setProperty(kChannel, base + "/" + kStyle, g_variant_new_int32(*chosenStyle));
        if (!style.ok()) return style;
      }
    }
    return {};
  }

  Status restore(const WallpaperValues& values) override {
    // Keeps the first failure; later ones do not replace it, and success is reported only if no
    // step failed.
    Status outcome;
    for (const auto& [name, text] : values) {
      Status step;
      // No text means the property was unset when values() ran, so it is reset rather than
      // written. Otherwise the type comes from the text itself, and text that does not parse
      // becomes an error naming the property.
      if (!text) {
        step = xfconf::resetProperty(kChannel, name);
      } else if (GVariant* value =
                     g_variant_parse(nullptr, text->c_str(), nullptr, nullptr, nullptr)) {
        step = xfconf::setProperty(kChannel, name, value);
      } else {
        step = Error{ErrorKind::invalidArgument, "not a value of " + name + ": " + *text};
      }
      // Every other value still goes back.
      if (!step.ok() && outcome.ok()) outcome = step;
    }
    return outcome;
  }

 private:
  // The workspace whose picture the monitor shows now.
  static Result<int> shownWorkspace(const WallpaperPlace& place) {
    auto single = xfconf::property(kChannel, "/backdrop/single-workspace-mode");
    if (!single.ok()) return single.error();
    // A mode that is unset or not a boolean counts as off, and the caller's current workspace is
    // used.
    if (single.value() && g_variant_is_of_type(single.value()->get(), G_VARIANT_TYPE_BOOLEAN) &&
        g_variant_get_boolean(single.value()->get())) {
      auto number = xfconf::property(kChannel, "/backdrop/single-workspace-number");
      // Unlike the mode, the number may fail to be read without failing the call: unless it is an
      // int32, workspace 0 stands in.
      if (number.ok() && number.value() &&
          g_variant_is_of_type(number.value()->get(), G_VARIANT_TYPE_INT32))
        return static_cast<int>(g_variant_get_int32(number.value()->get()));
      return 0;
    }
    return place.currentWorkspace;
  }

  // An RGBA colour, kept as four numbers from 0 to 1, as "#rrggbb".
  static std::optional<std::string> colourOf(const std::string& name) {
    auto value = xfconf::property(kChannel, name);
    if (!value.ok() || !value.value()) return std::nullopt;
    GVariant* items = value.value()->get();
    // The array holds boxed values ("av"), so each channel is unwrapped twice below. Three are
    // enough, and a fourth, the alpha, is ignored.
    if (!g_variant_is_of_type(items, G_VARIANT_TYPE("av")) || g_variant_n_children(items) < 3)
      return std::nullopt;
    // Room for "#", six hex digits and the ending null.
    char text[8];
    unsigned channels[3];
    for (std::size_t i = 0; i < 3; ++i) {
      GVariant* boxed = g_variant_get_child_value(items, i);
      GVariant* number = g_variant_get_variant(boxed);
      double level =
          g_variant_is_of_type(number, G_VARIANT_TYPE_DOUBLE) ? g_variant_get_double(number) : 0;
      // Both getters returned references of their own, so both are released, once the number has
      // been read.
      g_variant_unref(number);
      g_variant_unref(boxed);
      // Clamping keeps the result within 0 to 255, hence two hex digits, and adding 0.5 rounds to
      // the nearest: 0.5 * 255 + 0.5 is 128, written as "80".
      channels[i] = static_cast<unsigned>(std::clamp(level, 0.0, 1.0) * 255 + 0.5);
    }
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channels[0], channels[1], channels[2]);
    return std::string(text);
  }

  // xfdesktop's colour styles: solid, horizontal, vertical, transparent (taken as solid).
  static std::string shadingOf(const std::string& workspaceBase) {
    auto value = xfconf::property(kChannel, workspaceBase + "/color-style");
    if (!value.ok() || !value.value() ||
        !g_variant_is_of_type(value.value()->get(), G_VARIANT_TYPE_INT32))
      return "solid";
    switch (g_variant_get_int32(value.value()->get())) {
      case 1:
        return "horizontal-gradient";
      case 2:
        return "vertical-gradient";
      default:
        return "solid";
    }
  }

  // Gives the stored number without checking its range; placementOf() does that for names, while
  // options() passes it on as it is. An unset, unreadable or differently typed property gives the
  // default.
  static int style(const std::string& workspaceBase) {
    auto value = xfconf::property(kChannel, workspaceBase + "/" + kStyle);
    if (!value.ok() || !value.value() ||
        !g_variant_is_of_type(value.value()->get(), G_VARIANT_TYPE_INT32))
      return kDefaultStyle;
    return g_variant_get_int32(value.value()->get());
  }

  // The window manager's workspaces, and any other that xfdesktop keeps a picture for.
  static Result<std::set<int>> workspacesOf(const WallpaperPlace& place) {
    std::set<int> workspaces;
    // Workspace 0 is included even when the caller counts none; a count of 4 gives 0 to 3. The set
    // absorbs the repeats found below, where one workspace has several properties.
    for (int workspace = 0; workspace < std::max(place.workspaces, 1); ++workspace)
      workspaces.insert(workspace);
    auto stored = xfconf::properties(kChannel, monitorBase(place));
    if (!stored.ok()) return stored.error();
    std::string prefix = monitorBase(place) + "/workspace";
    for (const auto& [name, value] : stored.value()) {
      if (name.rfind(prefix, 0) != 0) continue;
      std::size_t digits = 0;
      std::string rest = name.substr(prefix.size());
      // Stopping at four digits keeps std::stoi from overflowing. The cast is needed because
      // std::isdigit is undefined for negative char values.
      while (digits < rest.size() && digits < 4 &&
             std::isdigit(static_cast<unsigned char>(rest[digits])))
        ++digits;
      // The slash must follow the digits directly: "7/last-image" adds 7, while "12345/last-image"
      // stops before the 5 and is passed over.
      if (digits > 0 && digits < rest.size() && rest[digits] == '/')
        workspaces.insert(std::stoi(rest.substr(0, digits)));
    }
    return workspaces;
  }
};

}  // namespace

std::unique_ptr<WallpaperSettings> xfceWallpaper() {
  return std::make_unique<XfceWallpaper>();
}

}  // namespace desktop::services
