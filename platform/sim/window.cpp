#include "platform/window.h"

#include "platform/model/application.h"
#include "platform/model/key_window.h"
#include "platform/model/main_thread_check.h"
#include "platform/model/popover_keyboard.h"
#include "platform/model/window.h"
#include "platform/run_loop.h"
#include "platform/screen.h"
#include "platform/sim/bundle.h"
#include "platform/sim/change_journal.h"
#include "platform/sim/displays.h"
#include "platform/sim/key_window.h"
#include "platform/sim/popover.h"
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
struct NSWindow::State::Host {
  std::uint32_t windowNumber;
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
    windowServer().orderFront(state.host->windowNumber);
    animateOrdering(window);
  } else {
    windowServer().orderBack(state.host->windowNumber);
  }
  if (appearing) appearing->viewDidAppear();
}

}  // namespace

NSWindow::NSWindow() : state_(std::make_unique<State>()) {
  state_->host = std::make_unique<State::Host>(State::Host{
      windowServer().createWindow(sim::appProcessName(sim::World::current().bundlePath())).number});
  model::checkMainThread("-[NSWindow init]");
  sim::World::current().process().state<AppWindowsOfProcess>();
  serverWindow(state_->host->windowNumber).appWindow = this;
}

NSWindow::~NSWindow() {
  windowServer().closeWindow(state_->host->windowNumber);
}

long NSWindow::windowNumber() const {
  return state_->host->windowNumber;
}

void NSWindow::initWithContentRect(NSRect contentRect, NSWindowStyleMask style, NSBackingStoreType,
                                   bool) {
  model::checkMainThread("-[NSWindow initWithContentRect:styleMask:backing:defer:]");
  // Window frames here have no title bar: the frame is the content rectangle.
  serverWindow(state_->host->windowNumber).frame = contentRect;
  state_->styleMask = style;
}

NSRect NSWindow::frame() const {
  return serverWindow(state_->host->windowNumber).frame;
}

void NSWindow::setFrame(NSRect frame, bool, bool animate) {
  model::checkMainThread("-[NSWindow setFrame:display:animate:]");
  if (animate && frame != this->frame()) NSThread::sleepForTimeInterval(kResizeAnimationTime);
  sim::noteChange("windows");
  serverWindow(state_->host->windowNumber).frame = frame;
  if (state_->contentView) state_->contentView->setFrame(NSRect{{0, 0}, frame.size});
}

NSWindowLevel NSWindow::level() const {
  return serverWindow(state_->host->windowNumber).level;
}

void NSWindow::setLevel(NSWindowLevel level) {
  model::checkMainThread("-[NSWindow setLevel:]");
  serverWindow(state_->host->windowNumber).level = static_cast<CGWindowLevel>(level);
}

NSWindowCollectionBehavior NSWindow::collectionBehavior() const {
  return serverWindow(state_->host->windowNumber).collectionBehavior;
}

void NSWindow::setCollectionBehavior(NSWindowCollectionBehavior behavior) {
  model::checkMainThread("-[NSWindow setCollectionBehavior:]");
  serverWindow(state_->host->windowNumber).collectionBehavior = behavior;
}

// The simulated window keeps no cursor rectangles.
void NSWindow::discardCursorRects() {}

// Events reach the simulated windows as they happen; none wait in a queue.
void NSWindow::discardEventsMatchingMask(NSEventMask, const std::shared_ptr<NSEvent>&) {}

std::string NSWindow::title() const {
  return serverWindow(state_->host->windowNumber).name;
}
void NSWindow::setTitle(const std::string& title) {
  serverWindow(state_->host->windowNumber).name = title;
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
  windowServer().orderOut(state_->host->windowNumber);
  ::model::resignKeyWindow(*this);
  if (disappearing) disappearing->viewDidDisappear();
}
void NSWindow::close() {
  orderOut(nullptr);
}
bool NSWindow::isVisible() const {
  return serverWindow(state_->host->windowNumber).orderedIn;
}
void NSWindow::makeKeyWindow() {
  model::checkMainThread("-[NSWindow makeKeyWindow]");
  windowServer().setKeyWindow(state_->host->windowNumber);
  NSApplication::State::of(*NSApplication::sharedApplication()).keyWindow = self_ptr(this);
  if (NSPopover* popover = sim::appPopover(sim::World::current()))
    ::model::popoverLostKeyboard(*popover);
  sim::routeKeyPressesToKeyWindow(sim::World::current());
}
bool NSWindow::isKeyWindow() const {
  return windowServer().keyWindow() == state_->host->windowNumber;
}

void NSWindow::setContentView(const std::shared_ptr<NSView>& view) {
  model::checkMainThread("-[NSWindow setContentView:]");
  if (state_->contentView) state_->contentView->setWindow(nullptr);
  state_->contentView = view;
  if (!view) return;
  view->setFrame(NSRect{{0, 0}, frame().size});
  view->setWindow(self_ptr(this));
}
