#include "platform/window.h"

#include "platform/coder.h"
#include "platform/model/main_thread_check.h"
#include "platform/run_loop.h"
#include "platform/screen.h"
#include "platform/sim/application.h"
#include "platform/sim/bundle.h"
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

// Ordering a window to the front or out animates (the window fades), unless it is told not to;
// a window put at the back appears as it is.
void animateOrdering(const NSWindow& window) {
  if (window.animationBehavior() == NSWindowAnimationBehavior::None) return;
  sim::recordActivity("animate window " + std::to_string(window.windowNumber()));
}

}  // namespace

NSWindow::NSWindow()
    : windowNumber_(windowServer()
                        .createWindow(sim::appProcessName(sim::World::current().bundlePath()))
                        .number) {
  model::checkMainThread("-[NSWindow init]");
  sim::World::current().process().state<AppWindowsOfProcess>();
  serverWindow(windowNumber_).appWindow = this;
}

NSWindow::~NSWindow() {
  windowServer().closeWindow(windowNumber_);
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
  serverWindow(windowNumber_).frame = contentRect;
  styleMask_ = style;
}

void NSWindow::initWithContentRect(NSRect contentRect, NSWindowStyleMask style,
                                   NSBackingStoreType backing, bool defer,
                                   const std::shared_ptr<NSScreen>& screen) {
  screen_ = screen;
  if (screen) {
    contentRect.origin.x += screen->frame().origin.x;
    contentRect.origin.y += screen->frame().origin.y;
  }
  initWithContentRect(contentRect, style, backing, defer);
}

NSRect NSWindow::frame() const {
  return serverWindow(windowNumber_).frame;
}

void NSWindow::setFrame(NSRect frame, bool, bool animate) {
  model::checkMainThread("-[NSWindow setFrame:display:animate:]");
  if (animate && frame != this->frame()) NSThread::sleepForTimeInterval(kResizeAnimationTime);
  serverWindow(windowNumber_).frame = frame;
  if (contentView_) contentView_->setFrame(NSRect{{0, 0}, frame.size});
}

NSWindowLevel NSWindow::level() const {
  return serverWindow(windowNumber_).level;
}

void NSWindow::setLevel(NSWindowLevel level) {
  model::checkMainThread("-[NSWindow setLevel:]");
  serverWindow(windowNumber_).level = static_cast<CGWindowLevel>(level);
}

NSWindowCollectionBehavior NSWindow::collectionBehavior() const {
  return serverWindow(windowNumber_).collectionBehavior;
}

void NSWindow::setCollectionBehavior(NSWindowCollectionBehavior behavior) {
  model::checkMainThread("-[NSWindow setCollectionBehavior:]");
  serverWindow(windowNumber_).collectionBehavior = behavior;
}

// The simulated window keeps no cursor rectangles.
void NSWindow::discardCursorRects() {}

// Events reach the simulated windows as they happen; none wait in a queue.
void NSWindow::discardEventsMatchingMask(NSEventMask, const std::shared_ptr<NSEvent>&) {}

std::string NSWindow::title() const {
  return serverWindow(windowNumber_).name;
}
void NSWindow::setTitle(const std::string& title) {
  serverWindow(windowNumber_).name = title;
}

void NSWindow::orderIn(bool front) {
  auto appearing = isVisible() ? nullptr : contentViewController_;
  if (appearing) appearing->viewWillAppear();
  if (front) {
    windowServer().orderFront(windowNumber_);
    animateOrdering(*this);
  } else {
    windowServer().orderBack(windowNumber_);
  }
  if (appearing) appearing->viewDidAppear();
}

void NSWindow::orderBack(const Id&) {
  model::checkMainThread("-[NSWindow orderBack:]");
  orderIn(false);
}
void NSWindow::makeKeyAndOrderFront(const Id&) {
  model::checkMainThread("-[NSWindow makeKeyAndOrderFront:]");
  orderIn(true);
  makeKeyWindow();
}
void NSWindow::orderOut(const Id&) {
  model::checkMainThread("-[NSWindow orderOut:]");
  auto disappearing = isVisible() ? contentViewController_ : nullptr;
  if (disappearing) disappearing->viewWillDisappear();
  if (isVisible()) animateOrdering(*this);
  windowServer().orderOut(windowNumber_);
  resignKeyWindow();
  if (disappearing) disappearing->viewDidDisappear();
}
void NSWindow::close() {
  orderOut(nullptr);
}
bool NSWindow::isVisible() const {
  return serverWindow(windowNumber_).orderedIn;
}
void NSWindow::makeKeyWindow() {
  model::checkMainThread("-[NSWindow makeKeyWindow]");
  windowServer().setKeyWindow(windowNumber_);
  NSApplication::State::of(*NSApplication::sharedApplication()).keyWindow = self_ptr(this);
  sim::routeKeyPressesToKeyWindow(sim::World::current());
}
void NSWindow::resignKeyWindow() {
  auto& keyWindow = NSApplication::State::of(*NSApplication::sharedApplication()).keyWindow;
  if (keyWindow.lock().get() == this) keyWindow.reset();
}
bool NSWindow::isKeyWindow() const {
  return windowServer().keyWindow() == windowNumber_;
}

void NSWindow::setContentViewController(const std::shared_ptr<NSViewController>& controller) {
  contentViewController_ = controller;
  setContentView(controller ? controller->view() : nullptr);
}

void NSWindow::setContentView(const std::shared_ptr<NSView>& view) {
  model::checkMainThread("-[NSWindow setContentView:]");
  if (contentView_) contentView_->setWindow(nullptr);
  contentView_ = view;
  if (!view) return;
  view->setFrame(NSRect{{0, 0}, frame().size});
  view->setWindow(self_ptr(this));
}
