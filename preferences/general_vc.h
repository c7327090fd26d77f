#pragma once

#include <memory>
#include <string>

#include "platform/box.h"
#include "platform/button.h"
#include "platform/color.h"
#include "platform/text_field.h"
#include "platform/view_controller.h"

struct RecordedShortcut;

// The general pane of the preferences window: the two shortcut rows (each a box with its
// label, Record and Clear buttons), the presentation wallpaper and launch at login. It starts
// and cancels shortcut captures; the window controller takes the key press itself.
class generalVc : public mac::NSViewController {
 public:
  generalVc();
  static mac::Id initWithCoder(mac::NSCoder& coder);

  std::weak_ptr<mac::NSBox> boxShortcutToggleApp;
  std::weak_ptr<mac::NSBox> boxShortcutMuteMic;
  std::weak_ptr<mac::NSButton> btnClearShortcut_ToggleApp;
  std::weak_ptr<mac::NSButton> btnClearShortcut_MuteMic;
  std::weak_ptr<mac::NSButton> btnRecordShortcutToggleApp;
  std::weak_ptr<mac::NSButton> btnRecordShortcutMuteMic;
  std::weak_ptr<mac::NSTextField> lblShortcutToggleApp;
  std::weak_ptr<mac::NSTextField> lblShortcutMuteMic;
  std::weak_ptr<mac::NSTextField> lblCurrentWallpaper;
  std::weak_ptr<mac::NSButton> btnChangeWallpaper;
  std::weak_ptr<mac::NSButton> checkBoxLaunchAtLogin;
  std::weak_ptr<mac::NSButton> checkBoxStartOnMirrorOrShare;
  // The border of a row that is not capturing: the archived border of the first row.
  mac::NSColor borderNormalColor = mac::NSColor::grayColor();

  void viewDidLoad() override;
  void viewWillAppear() override;
  void viewWillDisappear() override;
  bool connectOutlet(const std::string& name, const mac::Id& object) override;

  // Shows a row as the settings hold it, leaving its shortcut in the working pair.
  void reload_ToggleApp();
  void reload_MuteMicShortcut();
  // Cancels a running capture: the captured row shows, and registers again, what is stored.
  void resetCurrentRecording();
  // Ends an accepted capture.
  void finishRecording();

  void btnRecordShortcutToggleAppClicked(const mac::Id& sender);
  // The message "btnRecordShortcutMuteMic:"; in C++ the outlet of the same name keeps the name.
  void btnRecordShortcutMuteMicClicked(const mac::Id& sender);
  void btnClearShortcut_ToggleAppClicked(const mac::Id& sender);
  void btnClearShortcutMuteMic(const mac::Id& sender);
  void checkBoxLaunchAtLoginClicked(const mac::Id& sender);
  void checkBoxStartOnMirrorOrShareClicked(const mac::Id& sender);
  void btnChangeWallpaperClicked(const mac::Id& sender);

 private:
  void reload(const RecordedShortcut& row);
  void startRecording(const RecordedShortcut& row);
  void clearShortcut(const RecordedShortcut& row);
  // Stops the program when the archive left an outlet unconnected.
  void requireOutlets() const;
  // The outlet, its view loaded first.
  template <class View>
  std::shared_ptr<View> outlet(const std::weak_ptr<View>& field);
};
