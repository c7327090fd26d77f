/*
 * Runs the app from start to end in a fixed order: class registration, the platform's event loop,
 * then the release of the globals, whose exit status is kept until after that release.
 */
#include "app/main.h"

#include "common/app_delegate.h"
#include "common/globals.h"
#include "controls/c_toggle_button.h"
#include "platform/application.h"
#include "platform/class_registry.h"
#include "preferences/general_vc.h"
#include "preferences/preferences_window_controller.h"
#include "presentation/view_controller.h"

using namespace mac;

namespace {

// The app's classes that the "Main" storyboard names.
void registerArchivedClasses() {
  // Each name has to equal the class name written in the storyboard, since instantiation finds the
  // factory by it.
  registerArchivedClass("AppDelegate", AppDelegate::initWithCoder);
  registerArchivedClass("ViewController", ViewController::initWithCoder);
  registerArchivedClass("CToggleButton", CToggleButton::initWithCoder);
  registerArchivedClass("preferencesWindowController", preferencesWindowController::initWithCoder);
  registerArchivedClass("generalVc", generalVc::initWithCoder);
}

}  // namespace

int stagecurtainMain(int argc, char** argv) {
  registerArchivedClasses();
  const int status = NSApplicationMain(argc, argv);
  releaseGlobals();
  return status;
}
