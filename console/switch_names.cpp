/*
 * Keeps one fixed table that ties each switch's tag to its command word and caption, lent out
 * whole or searched by tag.
 */
#include "console/switch_names.h"

#include "common/settings_keys.h"

namespace {

constexpr SwitchName kSwitchNames[] = {
    {kTagPresentationMode, "presentation", "Presentation mode"},
    {kTagHideDesktopIcons, "desktop-icons", "Hide desktop icons"},
    {kTagDoNotDisturb, "dnd", "Do Not Disturb"},
    {kTagHideActiveApps, "hide-apps", "Hide other apps"},
    {kTagTurnOffSpeaker, "speaker", "Mute speaker"},
    {kTagChangeWallpaper, "wallpaper", "Presentation wallpaper"},
    {kTagKeepDisplayAwake, "awake", "Keep display awake"},
};

}  // namespace

std::span<const SwitchName> switchNames() {
  // The span points at static storage, so it stays valid for the whole run.
  return kSwitchNames;
}

std::optional<std::string_view> switchCaption(std::int64_t tag) {
  for (const SwitchName& named : kSwitchNames) {
    if (named.tag == tag) return named.caption;
  }
  return std::nullopt;
}
