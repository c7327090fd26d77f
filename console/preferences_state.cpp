/*
 * Reads the preferences window into one flat JSON object, looking each control up by its
 * storyboard identifier at every call. The object starts with all its keys at their not-loaded
 * values, which the window's own values then replace. Whether a row is capturing is worked out
 * from the colour of its box, and both the border words and `recording` rest on that one test.
 */
#include "console/preferences_state.h"

#include "console/preferences_controls.h"
#include "console/view_lookup.h"
#include "platform/box.h"
#include "platform/button.h"
#include "platform/color.h"
#include "platform/text_field.h"

using namespace mac;

namespace preferences_window {
namespace {

// A row whose box is not found counts as not capturing, so in a loaded window its border reads
// "normal", not null.
bool capturing(const NSWindow& window, const RowControls& row) {
  auto box = controlIn<NSBox>(window, row.box);
  return box && box->borderColor() == NSColor::blueColor();
}

// A label that is not found gives null, which stays distinct from one that is there but empty.
nlohmann::json rowLabel(const NSWindow& window, const RowControls& row) {
  auto label = controlIn<NSTextField>(window, row.label);
  return label ? nlohmann::json(label->stringValue()) : nlohmann::json();
}

nlohmann::json clearHidden(const NSWindow& window, const RowControls& row) {
  auto clear = controlIn<NSButton>(window, row.clear);
  return clear ? nlohmann::json(clear->isHidden()) : nlohmann::json();
}

const char* border(const NSWindow& window, const RowControls& row) {
  return capturing(window, row) ? "blue" : "normal";
}

}  // namespace

nlohmann::json preferencesWindowState(const std::shared_ptr<NSWindow>& window) {
  nlohmann::json state = {
      {"shown", false},
      {"toggleLabel", nullptr},
      {"muteLabel", nullptr},
      {"toggleClearHidden", nullptr},
      {"muteClearHidden", nullptr},
      {"toggleBorder", nullptr},
      {"muteBorder", nullptr},
      {"wallpaperLabel", nullptr},
      {"launchAtLogin", nullptr},
      {"startOnMirrorOrShare", nullptr},
      {"recording", nullptr},
  };
  if (!window) return state;
  state["shown"] = window->isVisible();
  state["toggleLabel"] = rowLabel(*window, kToggleRow);
  state["muteLabel"] = rowLabel(*window, kMuteRow);
  state["toggleClearHidden"] = clearHidden(*window, kToggleRow);
  state["muteClearHidden"] = clearHidden(*window, kMuteRow);
  state["toggleBorder"] = border(*window, kToggleRow);
  state["muteBorder"] = border(*window, kMuteRow);
  if (auto wallpaper = controlIn<NSTextField>(*window, kCurrentWallpaperLabel)) {
    state["wallpaperLabel"] = wallpaper->stringValue();
  }
  if (auto checkbox = controlIn<NSButton>(*window, kLaunchAtLoginCheckbox)) {
    // Only the On state counts as ticked; a checkbox that is not found leaves the null in place.
    state["launchAtLogin"] = checkbox->state() == NSControlStateValueOn;
  }
  if (auto checkbox = controlIn<NSButton>(*window, kStartOnMirrorOrShareCheckbox)) {
    state["startOnMirrorOrShare"] = checkbox->state() == NSControlStateValueOn;
  }
  // One blue box is enough: toggle "blue" and mute "normal" give true.
  state["recording"] = capturing(*window, kToggleRow) || capturing(*window, kMuteRow);
  return state;
}

}  // namespace preferences_window
