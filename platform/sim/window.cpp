#include "platform/window.h"

#include "platform/coder.h"
#include "platform/model/main_thread_check.h"
#include "platform/run_loop.h"
#include "platform/screen.h"
#include "platform/sim/application.h"
#include "platform/sim/bundle.h"
#include "platform/sim/change_journal.h"
#include "platform/sim/displays.h"
#include "platform/sim/key_window.h"
#include "platform/sim/process.h"
#include "platform/sim/window_server.h"
#include "platform/sim/world.h"
#include "platform/view_controller.h"

using namespace mac;

namespace {

// How long an animated frame change takes; the main thread waits for it, as on a Mac.
constexpr double kResizeAnimationTime = 0.2;

sim::WindowServer& windowServer() {
  return sim::World::current().displays().windowServer();
}

sim::ServerWindow& serverWindow(std::uint32_t number) {
  return *windowServer().window(number);
}

// Made with the app's first window; when the process ends, its windows end with it.
struct AppWindowsOfProcess {
  ~AppWindowsOfProcess() { windowServer().closeAppWindows(); }
};

}  // namespace

// The window is one of the window server's: its frame, level, title and place on screen are
// kept there.
struct NSWindow::State {
  explicit State(std::uint32_t number) : windowNumber(number) {}

  std::uint32_t windowNumber;
  NSWindowStyleMask styleMask = NSWindowStyleMaskBorderless;
  std::shared_ptr<NSScreen> screen;
  bool canHide = true;
  bool excludedFromWindowsMenu = false;
  bool hidesOnDeactivate = false;
  bool restorable = true;
  NSWindowAnimationBehavior animationBehavior = NSWindowAnimationBehavior::Default;
  std::shared_ptr<NSView> contentView;
  std::shared_ptr<NSViewController> contentViewController;
  std::weak_ptr<NSWindowController> windowController;

  static State& of(NSWindow& window) { return *window.state_; }
};

namespace {

// Ordering a window to the front or out animates (the window fades), unless it is told not to;
// a window put at the back appears as it is.
void animateOrdering(const NSWindow& window) {
  if (window.animationBehavior() == NSWindowAnimationBehavior::None) return;
  sim::recordActivity("animate window " + std::to_string(window.windowNumber()));
}

// Puts the window on screen in front or at the back of its level, telling its content view
// controller when it was not on screen before.
void orderIn(NSWindow& window, bool front) {
  const auto& state = NSWindow::State::of(window);
  auto appearing = window.isVisible() ? nullptr : state.contentViewController;
  if (appearing) appearing->viewWillAppear();
  if (front) {
    windowServer().orderFront(state.windowNumber);
    animateOrdering(window);
  } else {
    windowServer().orderBack(state.windowNumber);
  }
  if (appearing) appearing->viewDidAppear();
}

void resignKeyWindow(NSWindow& window) {
  auto& keyWindow = NSApplication::State::of(*NSApplication::sharedApplication()).keyWindow;
  if (keyWindow.lock().get() == &window) keyWindow.reset();
}

}  // namespace

NSWindow::NSWindow()
    : state_(std::make_unique<State>(
          windowServer()
              .createWindow(sim::appProcessName(sim::World::current().bundlePath()))
              .number)) {
  model::checkMainThread("-[NSWindow init]");
  sim::World::current().process().state<AppWindowsOfProcess>();
  serverWindow(state_->windowNumber).appWindow = this;
}

NSWindow::~NSWindow() {
  windowServer().closeWindow(state_->windowNumber);
}

long NSWindow::windowNumber() const {
  return state_->windowNumber;
}
NSWindowStyleMask NSWindow::styleMask() const {
  return state_->styleMask;
}
std::shared_ptr<NSScreen> NSWindow::screen() const {
  return state_->screen;
}
bool NSWindow::canHide() const {
  return state_->canHide;
}
void NSWindow::setCanHide(bool canHide) {
  state_->canHide = canHide;
}
bool NSWindow::isExcludedFromWindowsMenu() const {
  return state_->excludedFromWindowsMenu;
}
void NSWindow::setExcludedFromWindowsMenu(bool excluded) {
  state_->excludedFromWindowsMenu = excluded;
}
bool NSWindow::hidesOnDeactivate() const {
  return state_->hidesOnDeactivate;
}
void NSWindow::setHidesOnDeactivate(bool hides) {
  state_->hidesOnDeactivate = hides;
}
bool NSWindow::isRestorable() const {
  return state_->restorable;
}
void NSWindow::setRestorable(bool restorable) {
  state_->restorable = restorable;
}
NSWindowAnimationBehavior NSWindow::animationBehavior() const {
  return state_->animationBehavior;
}
void NSWindow::setAnimationBehavior(NSWindowAnimationBehavior behavior) {
  state_->animationBehavior = behavior;
}
std::shared_ptr<NSView> NSWindow::contentView() const {
  return state_->contentView;
}
std::shared_ptr<NSViewController> NSWindow::contentViewController() const {
  return state_->contentViewController;
}
std::shared_ptr<NSWindowController> NSWindow::windowController() const {
  return state_->windowController.lock();
}
void NSWindow::setWindowController(const std::shared_ptr<NSWindowController>& controller) {
  state_->windowController = controller;
}

Id NSWindow::initWithCoder(NSCoder& coder) {
  auto window = std::make_shared<NSWindow>();
  NSWindowStyleMask style = NSWindowStyleMaskBorderless;
  if (auto mask = coder.decodeValue("styleMask")) {
    if (!mask->asInteger() || *mask->asInteger() < 0) return nullptr;
    style = static_cast<NSWindowStyleMask>(*mask->asInteger());
  }
  window->initWithContentRect(coder.decodeRect("frame").value_or(NSRect{}), style,
                              NSBackingStoreType::Buffered, false);
  if (auto title = coder.decodeValue("title"); title && title->asString()) {
    window->setTitle(*title->asString());
  }
  for (const Id& child : coder.decodeObjects("contentViewController")) {
    auto controller = std::dynamic_pointer_cast<NSViewController>(child);
    if (!controller) return nullptr;
    window->setContentViewController(controller);
  }
  return window;
}

void NSWindow::initWithContentRect(NSRect contentRect, NSWindowStyleMask style, NSBackingStoreType,
                                   bool) {
  model::checkMainThread("-[NSWindow initWithContentRect:styleMask:backing:defer:]");
  // Window frames here have no title bar: the frame is the content rectangle.
  serverWindow(state_->windowNumber).frame = contentRect;
  state_->styleMask = style;
}

void NSWindow::initWithContentRect(NSRect contentRect, NSWindowStyleMask style,
                                   NSBackingStoreType backing, bool defer,
                                   const std::shared_ptr<NSScreen>& screen) {
  state_->screen = screen;
  if (screen) {
    contentRect.origin.x += screen->frame().origin.x;
    contentRect.origin.y += screen->frame().origin.y;
  }
  initWithContentRect(contentRect, style, backing, defer);
}

NSRect NSWindow::frame() const {
  return serverWindow(state_->windowNumber).frame;
}

void NSWindow::setFrame(NSRect frame, bool, bool animate) {
  model::checkMainThread("-[NSWindow setFrame:display:animate:]");
  if (animate && frame != this->frame()) NSThread::sleepForTimeInterval(kResizeAnimationTime);
  sim::noteChange("windows");
  serverWindow(state_->windowNumber).frame = frame;
  if (state_->contentView) state_->contentView->setFrame(NSRect{{0, 0}, frame.size});
}

NSWindowLevel NSWindow::level() const {
  return serverWindow(state_->windowNumber).level;
}

void NSWindow::setLevel(NSWindowLevel level) {
  model::checkMainThread("-[NSWindow setLevel:]");
  serverWindow(state_->windowNumber).level = static_cast<CGWindowLevel>(level);
}

NSWindowCollectionBehavior NSWindow::collectionBehavior() const {
  return serverWindow(state_->windowNumber).collectionBehavior;
}

void NSWindow::setCollectionBehavior(NSWindowCollectionBehavior behavior) {
  model::checkMainThread("-[NSWindow setCollectionBehavior:]");
  serverWindow(state_->windowNumber).collectionBehavior = behavior;
}

// The simulated window keeps no cursor rectangles.
void NSWindow::discardCursorRects() {}

// Events reach the simulated windows as they happen; none wait in a queue.
void NSWindow::discardEventsMatchingMask(NSEventMask, const std::shared_ptr<NSEvent>&) {}

std::string NSWindow::title() const {
  return serverWindow(state_->windowNumber).name;
}
void NSWindow::setTitle(const std::string& title) {
  serverWindow(state_->windowNumber).name = title;
}

void NSWindow::orderBack(const Id&) {
  model::checkMainThread("-[NSWindow orderBack:]");
  orderIn(*this, false);
}
void NSWindow::makeKeyAndOrderFront(const Id&) {
  model::checkMainThread("-[NSWindow makeKeyAndOrderFront:]");
  orderIn(*this, true);
  makeKeyWindow();
}
void NSWindow::orderOut(const Id&) {
  model::checkMainThread("-[NSWindow orderOut:]");
  auto disappearing = isVisible() ? state_->contentViewController : nullptr;
  if (disappearing) disappearing->viewWillDisappear();
  if (isVisible()) animateOrdering(*this);
  windowServer().orderOut(state_->windowNumber);
  resignKeyWindow(*this);
  if (disappearing) disappearing->viewDidDisappear();
}
void NSWindow::close() {
  orderOut(nullptr);
}
bool NSWindow::isVisible() const {
  return serverWindow(state_->windowNumber).orderedIn;
}
void NSWindow::makeKeyWindow() {
  model::checkMainThread("-[NSWindow makeKeyWindow]");
  windowServer().setKeyWindow(state_->windowNumber);
  NSApplication::State::of(*NSApplication::sharedApplication()).keyWindow = self_ptr(this);
  sim::routeKeyPressesToKeyWindow(sim::World::current());
}
bool NSWindow::isKeyWindow() const {
  return windowServer().keyWindow() == state_->windowNumber;
}

void NSWindow::setContentViewController(const std::shared_ptr<NSViewController>& controller) {
  state_->contentViewController = controller;
  setContentView(controller ? controller->view() : nullptr);
}

void NSWindow::setContentView(const std::shared_ptr<NSView>& view) {
  model::checkMainThread("-[NSWindow setContentView:]");
  if (state_->contentView) state_->contentView->setWindow(nullptr);
  state_->contentView = view;
  if (!view) return;
  view->setFrame(NSRect{{0, 0}, frame().size});
  view->setWindow(self_ptr(this));
}
