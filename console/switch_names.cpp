#include "console/switch_names.h"

#include <string>

#include "app/settings_keys.h"
#include "console/command_error.h"

namespace {

struct NamedSwitch {
  std::string_view name;
  std::int64_t tag;
};

constexpr NamedSwitch kSwitches[] = {
    {"presentation", kTagPresentationMode},
    {"desktop-icons", kTagHideDesktopIcons},
    {"dnd", kTagDoNotDisturb},
    {"hide-apps", kTagHideActiveApps},
    {"speaker", kTagTurnOffSpeaker},
    {"wallpaper", kTagChangeWallpaper},
};

}  // namespace

std::int64_t parseSwitch(std::string_view text) {
  std::int64_t tag = 0;
  const bool numeric =
      !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  if (numeric) tag = std::stoll(std::string(text));
  for (const auto& named : kSwitches) {
    if (named.name == text || (numeric && named.tag == tag)) return named.tag;
  }
  throw CommandError("unknown switch \"" + std::string(text) +
                     "\" (presentation, desktop-icons, dnd, hide-apps, speaker, wallpaper, or 99, "
                     "11, 22, 33, 44, 55)");
}
