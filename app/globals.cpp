/*
 * Holds the state the app's parts share in one heap object, reached only through the accessor
 * functions. The storyboard and the two controllers are made at the first request and cached,
 * while the app delegate is looked up from the running application each time. Accessors that
 * return references expose the fields themselves, so such a reference must not be kept past
 * releaseGlobals.
 */
#include "common/globals.h"

#include "common/app_delegate.h"
#include "hotkeys/hot_keys_controller_state.h"
#include "platform/application.h"
#include "platform/bundle.h"
#include "platform/diagnostics.h"
#include "preferences/general_vc.h"
#include "preferences/preferences_window_controller.h"
#include "presentation/view_controller.h"

using namespace mac;

namespace {

// Every process-wide global of the app, in one place: made on first use, released when the
// event loop has ended.
struct Globals {
  // Members are destroyed in reverse order, so hotKeysController goes first and the storyboard
  // last; reordering the fields changes the teardown.
  std::shared_ptr<NSStoryboard> mainStoryboard;
  std::shared_ptr<ViewController> mainViewController;
  std::shared_ptr<preferencesWindowController> preferencesController;
  std::shared_ptr<generalVc> generalPane;
  std::string currentRecordingKey;
  NSEventModifierFlags currentRecordingFlags = 0;
  bool isRecordingShortcut = false;
  bool isRecordingMuteMic = false;
  // The level an unmute restores when no mute has saved one yet. It is text because it is pasted
  // into the unmute script.
  std::string savedInputLevel = "100";
  HotKeysControllerState hotKeysController;
};

Globals* instance = nullptr;

Globals& globals() {
  if (!instance) instance = new Globals;
  return *instance;
}

// The cast gives null both for a scene that is absent and for one of another class, so either ends
// in the packaging error and callers get a non-null controller.
template <class Controller>
std::shared_ptr<Controller> instantiateScene(const std::string& identifier) {
  auto controller = std::dynamic_pointer_cast<Controller>(
      mainStoryboard()->instantiateControllerWithIdentifier(identifier));
  if (!controller) fatalPackagingError("scene " + identifier + " of storyboard Main");
  return controller;
}

}  // namespace

std::shared_ptr<NSStoryboard> mainStoryboard() {
  auto& storyboard = globals().mainStoryboard;
  if (!storyboard) {
    storyboard = NSStoryboard::storyboardWithName("Main", NSBundle::mainBundle());
    if (!storyboard) fatalPackagingError("storyboard Main");
  }
  return storyboard;
}

std::shared_ptr<ViewController> mainViewController() {
  // This is a reference to the cached field, so the assignment below fills the cache. The field
  // stays empty until instantiation returns, so the controller's own construction must not ask for
  // it here.
  auto& controller = globals().mainViewController;
  if (!controller) controller = instantiateScene<ViewController>("ViewController");
  return controller;
}

std::shared_ptr<preferencesWindowController> preferencesController() {
  auto& controller = globals().preferencesController;
  if (!controller) {
    controller = instantiateScene<preferencesWindowController>("preferencesWindowController");
  }
  return controller;
}

std::shared_ptr<AppDelegate> appDelegate() {
  auto delegate =
      std::dynamic_pointer_cast<AppDelegate>(NSApplication::sharedApplication()->delegate());
  if (!delegate) fatalPackagingError("application delegate of class AppDelegate");
  return delegate;
}

// Unlike the controllers above, the pane is not made on demand: the caller gets the field itself,
// which may be empty.
std::shared_ptr<generalVc>& generalPane() {
  return globals().generalPane;
}
std::string& currentRecordingKey() {
  return globals().currentRecordingKey;
}
NSEventModifierFlags& currentRecordingFlags() {
  return globals().currentRecordingFlags;
}
bool& isRecordingShortcut() {
  return globals().isRecordingShortcut;
}
bool& isRecordingMuteMic() {
  return globals().isRecordingMuteMic;
}
std::string& savedInputLevel() {
  return globals().savedInputLevel;
}
HotKeysControllerState& hotKeysControllerState() {
  return globals().hotKeysController;
}

void releaseGlobals() {
  // Detach first: what the globals release may look at the globals while it goes.
  std::unique_ptr<Globals> ending(instance);
  instance = nullptr;
  ending.reset();
}
