/*
 * Runs the preferences pane that edits two global shortcuts, the wallpaper and two startup
 * options, keeping them in the user defaults. Both shortcut rows share one code path: a
 * RecordedShortcut describes a row through its settings keys and member pointers, and reload,
 * startRecording and clearShortcut work on whichever row they are given. The rows also share one
 * working pair, currentRecordingFlags and currentRecordingKey, so it holds the shortcut of the row
 * handled last. A capture begins in startRecording and ends either in finishRecording, when a
 * shortcut was accepted, or in resetCurrentRecording, which brings back the stored one.
 */
#include "preferences/general_vc.h"

#include <vector>

#include "common/app_delegate.h"
#include "common/globals.h"
#include "common/settings_keys.h"
#include "common/stored_shortcut.h"
#include "hotkeys/hot_key.h"
#include "hotkeys/modifier_flags.h"
#include "loginitem/launch_on_startup.h"
#include "platform/diagnostics.h"
#include "platform/open_panel.h"
#include "platform/user_defaults.h"
#include "preferences/recorded_shortcut.h"
#include "presentation/view_controller.h"

using namespace mac;

namespace {

constexpr const char* kRecordShortcut = "Record Shortcut";
// Settings are saved under these exact strings, so changing even one letter would make values that
// users already have unreadable.
constexpr const char* kLaunchAtLoginKey = "kUserdeaultsLaunchAtLogin";
constexpr const char* kSelectedWallpaperKey = "kUserdefaultsSelectedWallpaper";

// The image files the wallpaper chooser accepts.
const std::vector<std::string>& imageFileTypes() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> types = {
      "jpeg", "jpg", "png",     "tga",  "pict", "tiff", "tif",  "pct", "pic", "jp2", "jpf", "j2k",
      "jpx",  "j2c", "gif",     "AI",   "GIF",  "bmp",  "dng",  "dae", "eps", "fax", "fpx", "hdr",
      "icns", "ico", "openexr", "ps",   "psd",  "pntg", "qtif", "rad", "sgi", "xbm", "pic", "jpe",
      "heic", "mpo", "exr",     "rgbe", "xyze", "mos",  "cr2",  "fff", "nef", "nrw", "pef", "sr2",
      "srf",  "3fr", "arw",     "crw",  "dcr",  "erf",  "gpr",  "iiq", "kdc", "mdc", "mef", "mrw",
      "orf",  "raf", "rwl",     "srw",  "x3f",  "pbm",  "psb"};
  return types;
}

// Stores the object in the outlet's field if it has the expected view type. A null object or one
// of another type leaves the field empty and returns false.
template <class View>
bool connect(std::weak_ptr<View>& field, const Id& object) {
  auto view = std::dynamic_pointer_cast<View>(object);
  field = view;
  return view != nullptr;
}

}  // namespace

// Maps message names to methods. The names must match what senders use, not the C++ names:
// "btnRecordShortcutMuteMic:" runs btnRecordShortcutMuteMicClicked. The lambdas hold a plain this,
// so they must not be run after the controller is gone.
generalVc::generalVc() {
  exposeSelector("reload_ToggleApp", [this](const Id&) { reload_ToggleApp(); });
  exposeSelector("reload_MuteMicShortcut", [this](const Id&) { reload_MuteMicShortcut(); });
  exposeSelector("resetCurrentRecording", [this](const Id&) { resetCurrentRecording(); });
  exposeSelector("btnRecordShortcutToggleAppClicked:",
                 [this](const Id& sender) { btnRecordShortcutToggleAppClicked(sender); });
  exposeSelector("btnRecordShortcutMuteMic:",
                 [this](const Id& sender) { btnRecordShortcutMuteMicClicked(sender); });
  exposeSelector("btnClearShortcut_ToggleAppClicked:",
                 [this](const Id& sender) { btnClearShortcut_ToggleAppClicked(sender); });
  exposeSelector("btnClearShortcutMuteMic:",
                 [this](const Id& sender) { btnClearShortcutMuteMic(sender); });
  exposeSelector("checkBoxLaunchAtLoginClicked:",
                 [this](const Id& sender) { checkBoxLaunchAtLoginClicked(sender); });
  exposeSelector("checkBoxStartOnMirrorOrShareClicked:",
                 [this](const Id& sender) { checkBoxStartOnMirrorOrShareClicked(sender); });
  exposeSelector("btnChangeWallpaperClicked:",
                 [this](const Id& sender) { btnChangeWallpaperClicked(sender); });
}

// Reads nothing from the coder: the views arrive later through connectOutlet, and the values shown
// come from the defaults in viewWillAppear.
Id generalVc::initWithCoder(NSCoder&) {
  return std::make_shared<generalVc>();
}

// Each name must equal the outlet's name in the archive; names not listed here go to the base
// class. A new outlet needs a line here and one in requireOutlets.
bool generalVc::connectOutlet(const std::string& name, const Id& object) {
  if (name == "boxShortcutToggleApp") return connect(boxShortcutToggleApp, object);
  if (name == "boxShortcutMuteMic") return connect(boxShortcutMuteMic, object);
  if (name == "btnClearShortcut_ToggleApp") return connect(btnClearShortcut_ToggleApp, object);
  if (name == "btnClearShortcut_MuteMic") return connect(btnClearShortcut_MuteMic, object);
  if (name == "btnRecordShortcutToggleApp") return connect(btnRecordShortcutToggleApp, object);
  if (name == "btnRecordShortcutMuteMic") return connect(btnRecordShortcutMuteMic, object);
  if (name == "lblShortcutToggleApp") return connect(lblShortcutToggleApp, object);
  if (name == "lblShortcutMuteMic") return connect(lblShortcutMuteMic, object);
  if (name == "lblCurrentWallpaper") return connect(lblCurrentWallpaper, object);
  if (name == "btnChangeWallpaper") return connect(btnChangeWallpaper, object);
  if (name == "checkBoxLaunchAtLogin") return connect(checkBoxLaunchAtLogin, object);
  if (name == "checkBoxStartOnMirrorOrShare") {
    return connect(checkBoxStartOnMirrorOrShare, object);
  }
  return NSViewController::connectOutlet(name, object);
}

void generalVc::requireOutlets() const {
  const std::pair<const char*, bool> outlets[] = {
      {"boxShortcutToggleApp", !boxShortcutToggleApp.expired()},
      {"boxShortcutMuteMic", !boxShortcutMuteMic.expired()},
      {"btnClearShortcut_ToggleApp", !btnClearShortcut_ToggleApp.expired()},
      {"btnClearShortcut_MuteMic", !btnClearShortcut_MuteMic.expired()},
      {"btnRecordShortcutToggleApp", !btnRecordShortcutToggleApp.expired()},
      {"btnRecordShortcutMuteMic", !btnRecordShortcutMuteMic.expired()},
      {"lblShortcutToggleApp", !lblShortcutToggleApp.expired()},
      {"lblShortcutMuteMic", !lblShortcutMuteMic.expired()},
      {"lblCurrentWallpaper", !lblCurrentWallpaper.expired()},
      {"btnChangeWallpaper", !btnChangeWallpaper.expired()},
      {"checkBoxLaunchAtLogin", !checkBoxLaunchAtLogin.expired()},
      {"checkBoxStartOnMirrorOrShare", !checkBoxStartOnMirrorOrShare.expired()},
  };
  // Reports the first unconnected outlet by name, in the order of the table.
  for (const auto& [name, connected] : outlets) {
    if (!connected) {
      fatalPackagingError(std::string("outlet ") + name + " of scene preferencesWindowController");
    }
  }
}

// The field is taken by reference because view() may only now fill it. A copy made before the call
// would still be empty on first use. The returned shared pointer keeps the view alive while the
// caller uses it.
template <class View>
std::shared_ptr<View> generalVc::outlet(const std::weak_ptr<View>& field) {
  view();  // loading the view connects every outlet, or stops the program
  return field.lock();
}

void generalVc::viewDidLoad() {
  NSViewController::viewDidLoad();
  // Must come before the border is read below, which dereferences its outlet without a check.
  requireOutlets();
  generalPane() = self_ptr(this);
  // Read while no row is capturing yet; later the box may have the blue capture border, which must
  // not be taken for the normal one.
  borderNormalColor = boxShortcutToggleApp.lock()->borderColor();
}

void generalVc::viewWillAppear() {
  NSViewController::viewWillAppear();
  auto defaults = NSUserDefaults::standardUserDefaults();
  // With no stored value, or one that is not a boolean, the checkbox stays as it is. The next
  // checkbox differs: it is turned off in that case.
  if (auto launchAtLogin = defaults->objectForKey(kLaunchAtLoginKey)) {
    if (auto ticked = launchAtLogin->asBool()) {
      outlet(checkBoxLaunchAtLogin)
          ->setState(*ticked ? NSControlStateValueOn : NSControlStateValueOff);
    }
  }
  auto startOnExposure = defaults->objectForKey(kUserdefaultsStartOnMirrorOrShare);
  outlet(checkBoxStartOnMirrorOrShare)
      ->setState(startOnExposure && startOnExposure->asBool().value_or(false)
                     ? NSControlStateValueOn
                     : NSControlStateValueOff);
  // A missing value or one that is not a string shows the prompt instead of a path.
  auto wallpaper = defaults->objectForKey(kSelectedWallpaperKey);
  outlet(lblCurrentWallpaper)
      ->setStringValue(wallpaper && wallpaper->asString() ? *wallpaper->asString()
                                                          : "Please select a Wallpaper");
  isRecordingShortcut() = false;
  // The mute row last, so that the working pair ends up holding its shortcut.
  reload_ToggleApp();
  reload_MuteMicShortcut();
  outlet(boxShortcutToggleApp)->setBorderColor(borderNormalColor);
  outlet(boxShortcutMuteMic)->setBorderColor(borderNormalColor);
}

void generalVc::viewWillDisappear() {
  NSViewController::viewWillDisappear();
  // Must run before the flag is cleared, since it does nothing when no capture is marked as
  // running.
  resetCurrentRecording();
  isRecordingShortcut() = false;
}

void generalVc::reload_ToggleApp() {
  reload(toggleAppShortcut());
}

void generalVc::reload_MuteMicShortcut() {
  reload(muteMicShortcut());
}

// Loads the row's stored shortcut into the working pair and shows it as modifier glyphs followed
// by the key text. Without a stored shortcut the label invites recording and the Clear button is
// hidden, as there is nothing to clear.
void generalVc::reload(const RecordedShortcut& row) {
  const bool present = loadStoredShortcut(row.keyTextKey, row.flagsKey);
  auto label = outlet(this->*row.label);
  if (present) {
    label->setStringValue(modifierGlyphs(currentRecordingFlags()) + currentRecordingKey());
  } else {
    label->setStringValue(kRecordShortcut);
  }
  outlet(this->*row.clearButton)->setHidden(!present);
  outlet(this->*row.box)->setBorderColor(borderNormalColor);
}

// Leaves isRecordingShortcut set: viewWillDisappear clears it afterwards, and startRecording sets
// it again for the new capture.
void generalVc::resetCurrentRecording() {
  if (!isRecordingShortcut()) return;
  const RecordedShortcut& row = capturedShortcut();
  // Also refills the working pair from the settings, which the flags test and the registration
  // below depend on.
  reload(row);
  // Starting the capture dropped the row's hotkey.
  if (currentRecordingFlags() != 0) {
    auto delegate = appDelegate();
    ((*delegate).*row.registration)(shared_from_this());
  }
}

void generalVc::btnRecordShortcutToggleAppClicked(const Id&) {
  startRecording(toggleAppShortcut());
}

void generalVc::btnRecordShortcutMuteMicClicked(const Id&) {
  startRecording(muteMicShortcut());
}

void generalVc::startRecording(const RecordedShortcut& row) {
  // Has to come before isRecordingMuteMic changes. If the toggle row is capturing and Record is
  // clicked on the mute row, this first restores and registers the toggle row's shortcut; only
  // then does the mute row become the captured one.
  resetCurrentRecording();
  isRecordingMuteMic() = row.isMuteMic;
  isRecordingShortcut() = true;
  outlet(this->*row.label)->setStringValue("");
  outlet(this->*row.clearButton)->setHidden(true);
  outlet(this->*row.box)->setBorderColor(NSColor::blueColor());
  // While the row captures, its old shortcut does nothing.
  appDelegate().get()->*row.hotKey = nullptr;
  // Emptied last, because cancelling an earlier capture above loads that row's stored shortcut
  // into the pair.
  currentRecordingFlags() = 0;
  currentRecordingKey() = "";
}

void generalVc::btnClearShortcut_ToggleAppClicked(const Id&) {
  clearShortcut(toggleAppShortcut());
}

void generalVc::btnClearShortcutMuteMic(const Id&) {
  clearShortcut(muteMicShortcut());
}

// A capture that is running goes on.
void generalVc::clearShortcut(const RecordedShortcut& row) {
  currentRecordingFlags() = 0;
  currentRecordingKey() = "";
  // Letting go of the hotkey object stops the old shortcut at once, without waiting for a restart.
  appDelegate().get()->*row.hotKey = nullptr;
  auto defaults = NSUserDefaults::standardUserDefaults();
  // Text and flags are stored under separate keys and belong together, so both are removed.
  defaults->removeObjectForKey(row.keyTextKey);
  defaults->removeObjectForKey(row.flagsKey);
  outlet(this->*row.label)->setStringValue(kRecordShortcut);
  outlet(this->*row.clearButton)->setHidden(true);
  outlet(this->*row.box)->setBorderColor(borderNormalColor);
}

// Only ends the capture state and restores the row's look. It neither saves nor registers the
// shortcut, and it leaves the label as it is.
void generalVc::finishRecording() {
  isRecordingShortcut() = false;
  const RecordedShortcut& row = capturedShortcut();
  outlet(this->*row.box)->setBorderColor(borderNormalColor);
  outlet(this->*row.clearButton)->setHidden(false);
}

// The button has already changed its state when its action arrives, so this reads the new value,
// saves it and then applies it.
void generalVc::checkBoxLaunchAtLoginClicked(const Id&) {
  const bool ticked = outlet(checkBoxLaunchAtLogin)->state() == NSControlStateValueOn;
  NSUserDefaults::standardUserDefaults()->setBool(ticked, kLaunchAtLoginKey);
  LaunchOnStartup::setLaunchOnStartup(ticked);
}

void generalVc::checkBoxStartOnMirrorOrShareClicked(const Id&) {
  const bool ticked = outlet(checkBoxStartOnMirrorOrShare)->state() == NSControlStateValueOn;
  NSUserDefaults::standardUserDefaults()->setBool(ticked, kUserdefaultsStartOnMirrorOrShare);
  // Applies the choice to the running app too, not only to the next start.
  mainViewController()->watchScreenExposure(ticked);
}

void generalVc::btnChangeWallpaperClicked(const Id&) {
  auto panel = std::make_shared<NSOpenPanel>();
  panel->setCanChooseFiles(true);
  panel->setCanChooseDirectories(false);
  panel->setMessage("Please select an image");
  panel->setAllowedFileTypes(imageFileTypes());
  panel->setPrompt("Select");
  // Cancelling the panel, or getting no URL from it, leaves the saved wallpaper and the label
  // unchanged.
  if (panel->runModal() != NSModalResponseOK || !panel->URL()) return;
  const std::string path = panel->URL()->path();
  // Only the path is saved, as a string, which is the form viewWillAppear reads back for the
  // label.
  NSUserDefaults::standardUserDefaults()->setObject(Value(path), kSelectedWallpaperKey);
  outlet(lblCurrentWallpaper)->setStringValue(path);
}
