#pragma once

#include <memory>

#include "platform/box.h"
#include "platform/button.h"
#include "platform/ns_object.h"
#include "platform/text_field.h"

class AppDelegate;
class HotKey;
class generalVc;

// One of the two shortcuts as the preferences show, capture and store it: its settings, its
// row of the general pane and its hotkey in the application delegate.
struct RecordedShortcut {
  const char* keyTextKey;
  const char* flagsKey;
  bool isMuteMic;
  std::weak_ptr<mac::NSBox> generalVc::*box;
  std::weak_ptr<mac::NSTextField> generalVc::*label;
  std::weak_ptr<mac::NSButton> generalVc::*clearButton;
  std::shared_ptr<HotKey> AppDelegate::*hotKey;
  void (AppDelegate::*registration)(const mac::Id& sender);
  // The row's Record action.
  void (generalVc::*record)(const mac::Id& sender);
};

const RecordedShortcut& toggleAppShortcut();
const RecordedShortcut& muteMicShortcut();
// The shortcut that isRecordingMuteMic names: the one being (or last) captured.
const RecordedShortcut& capturedShortcut();
