/*
 * Two constant tables tie each shortcut's settings keys to its controls, its hotkey and its
 * actions through member pointers, so the code that captures a shortcut can run the same steps on
 * either row. Callers get references to these tables, and capturedShortcut picks one by the
 * recording flag as it stands at the moment of the call.
 */
#include "preferences/recorded_shortcut.h"

#include "common/app_delegate.h"
#include "common/globals.h"
#include "common/settings_keys.h"
#include "hotkeys/hot_key.h"
#include "preferences/general_vc.h"

using namespace mac;

namespace {

// The values fill RecordedShortcut's fields by position, so a field added or moved there has to
// change in both tables.
const RecordedShortcut kToggleApp{kuserdefault_ToggleAppShortcut,
                                  kuserdefault_ToggleAppFlag,
                                  false,
                                  &generalVc::boxShortcutToggleApp,
                                  &generalVc::lblShortcutToggleApp,
                                  &generalVc::btnClearShortcut_ToggleApp,
                                  &AppDelegate::hotKeyToggleApp,
                                  &AppDelegate::register_ToggleApp,
                                  &generalVc::btnRecordShortcutToggleAppClicked};

const RecordedShortcut kMuteMic{kuserdefault_MuteMicShortcut,
                                kuserdefault_MuteMicFlag,
                                true,
                                &generalVc::boxShortcutMuteMic,
                                &generalVc::lblShortcutMuteMic,
                                &generalVc::btnClearShortcut_MuteMic,
                                &AppDelegate::hotKeyMuteMic,
                                &AppDelegate::register_MuteMic,
                                &generalVc::btnRecordShortcutMuteMicClicked};

}  // namespace

const RecordedShortcut& toggleAppShortcut() {
  return kToggleApp;
}

const RecordedShortcut& muteMicShortcut() {
  return kMuteMic;
}

// The reference does not follow the flag: a caller that holds it keeps the same row even when the
// flag changes later.
const RecordedShortcut& capturedShortcut() {
  return isRecordingMuteMic() ? kMuteMic : kToggleApp;
}
