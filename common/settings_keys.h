#pragma once

#include <cstdint>

#include "platform/event_modifier_flags.h"

// The user-defaults keys of the app's domain. Every reader converts the stored value itself and
// treats a value of another type as absent.
inline constexpr const char* kUserdefaultsToggleDesktopIcons = "kUserdefaultsToggleDesktopIcons";
inline constexpr const char* kUserdefaultsToggleDnd = "kUserdefaultsToggleDnd";
inline constexpr const char* kUserdefaultsToggleHideActiveApps =
    "kUserdefaultsToggleHideActiveApps";
inline constexpr const char* kUserdefaultsToggleSpeakerOff = "kUserdefaultsToggleSpeakerOff";
inline constexpr const char* kUserdefaultsToggleWallpaper = "kUserdefaultsToggleWallpaper";
inline constexpr const char* kUserdefaultsToggleKeepDisplayAwake =
    "kUserdefaultsToggleKeepDisplayAwake";
// Whether presentation mode starts by itself while the screen is mirrored or shared.
inline constexpr const char* kUserdefaultsStartOnMirrorOrShare =
    "kUserdefaultsStartOnMirrorOrShare";
inline constexpr const char* kuserdefault_ToggleAppShortcut = "kuserdefault_ToggleAppShortcut";
inline constexpr const char* kuserdefault_ToggleAppFlag = "kuserdefault_ToggleAppFlag";
inline constexpr const char* kuserdefault_MuteMicShortcut = "kuserdefault_MuteMicShortcut";
inline constexpr const char* kuserdefault_MuteMicFlag = "kuserdefault_MuteMicFlag";

// The tags of the popover's switches.
inline constexpr std::int64_t kTagPresentationMode = 99;
inline constexpr std::int64_t kTagHideDesktopIcons = 11;
inline constexpr std::int64_t kTagDoNotDisturb = 22;
inline constexpr std::int64_t kTagHideActiveApps = 33;
inline constexpr std::int64_t kTagTurnOffSpeaker = 44;
inline constexpr std::int64_t kTagChangeWallpaper = 55;
inline constexpr std::int64_t kTagKeepDisplayAwake = 66;

// The one notification of the app's own: a switch was clicked.
inline constexpr const char* kNotificationToggle = "toggle";
inline constexpr const char* kToggleKeyIsOn = "isOn";
inline constexpr const char* kToggleKeyIndex = "index";

// The stored modifier codes of a shortcut and the modifier flag each stands for, in the order a
// captured shortcut stores them.
struct ModifierCode {
  std::int64_t code;
  mac::NSEventModifierFlags flag;
};
inline constexpr ModifierCode kModifierCodes[] = {
    {12, mac::NSEventModifierFlagControl},
    {13, mac::NSEventModifierFlagOption},
    {14, mac::NSEventModifierFlagShift},
    {11, mac::NSEventModifierFlagCommand},
};
