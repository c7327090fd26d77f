#pragma once

#include <memory>
#include <string>

#include "platform/event_modifier_flags.h"
#include "platform/storyboard.h"

class AppDelegate;
class ViewController;
class generalVc;
class preferencesWindowController;

// The app's process-wide globals. Each is made on first use and lives until the process ends.
std::shared_ptr<mac::NSStoryboard> mainStoryboard();
std::shared_ptr<ViewController> mainViewController();
std::shared_ptr<preferencesWindowController> preferencesController();
std::shared_ptr<AppDelegate> appDelegate();

// The general pane of the preferences, once its view has loaded.
std::shared_ptr<generalVc>& generalPane();
// The working pair through which a shortcut passes (loaded, registered, captured).
std::string& currentRecordingKey();
mac::NSEventModifierFlags& currentRecordingFlags();
bool& isRecordingShortcut();
bool& isRecordingMuteMic();
// The microphone input level the next unmute restores.
std::string& savedInputLevel();

// Releases every global once the app's event loop has ended, so that a new run of the app
// starts from nothing.
void releaseGlobals();
