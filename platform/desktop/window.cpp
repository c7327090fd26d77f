/*
 * Keeps a window's properties in a State record and puts them on an X window only when the window
 * is first ordered in. Until then the setters change the record alone; later setFrame and
 * setContentView also pass their change to the drawn window. Showing and hiding go through
 * orderBack and orderOut, which call the content view controller's appearance methods around the X
 * call; makeKeyAndOrderFront and close build on these two. Which window is key is held by the
 * application's state, so the functions here read and change it there.
 */
#include "platform/window.h"

#include "platform/coder.h"
#include "platform/desktop/app_windows.h"
#include "platform/desktop/drawn_window.h"
#include "platform/desktop/host.h"
#include "platform/desktop/key_press.h"
#include "platform/desktop/x11/ewmh.h"
#include "platform/model/application.h"
#include "platform/model/main_thread_check.h"
#include "platform/screen.h"
#include "platform/view_controller.h"

using namespace mac;

// The window is a real X window, made when it first goes on screen: a window below the normal
// level is a desktop layer (the cover), the others are managed windows without a frame.
struct NSWindow::State {
  NSRect frame{};
  NSWindowStyleMask styleMask = NSWindowStyleMaskBorderless;
  std::shared_ptr<NSScreen> screen;
  NSWindowLevel level = NSNormalWindowLevel;
  NSWindowCollectionBehavior collectionBehavior = NSWindowCollectionBehaviorDefault;
  bool canHide = true;
  bool excludedFromWindowsMenu = false;
  bool hidesOnDeactivate = false;
  bool restorable = true;
  NSWindowAnimationBehavior animationBehavior = NSWindowAnimationBehavior::Default;
  std::string title;
  std::shared_ptr<NSView> contentView;
  std::shared_ptr<NSViewController> contentViewController;
  // Weak, so a window does not keep its controller alive: windowController() gives null once the
  // controller is gone.
  std::weak_ptr<NSWindowController> windowController;
  // Null until drawnWindow() makes it at the first showing, so every use outside that function
  // tests it first. Hiding keeps it for the next showing.
  std::unique_ptr<desktop::DrawnWindow> drawn;
  long number = 0;

  // The way in for functions that are not members, such as drawnWindow and
  // desktop::activateWindow.
  static State& of(NSWindow& window) { return *window.state_; }
};

namespace {

long lastWindowNumber = 0;

// Makes the X window on the first call and returns the same one afterwards. The frame, title and
// level recorded by then are the ones it is made with.
desktop::DrawnWindow& drawnWindow(NSWindow& window) {
  auto& state = NSWindow::State::of(window);
  if (!state.drawn) {
    // Strictly below: a window at the normal level itself is an ordinary one. The kind is chosen
    // once, so a later setLevel does not change it.
    const auto kind =
        state.level < NSNormalWindowLevel ? x11::WindowKind::DesktopLayer : x11::WindowKind::Normal;
    state.drawn = desktop::createDrawnWindow(kind, desktop::toX(state.frame), state.title);
    // A content view set before this point had no drawn window to go to, so it is handed over
    // here.
    state.drawn->content = state.contentView;
    // Key releases arrive here too and are dropped; only presses go on to the app.
    state.drawn->key = [](const x11::KeyEvent& key) {
      if (key.down) desktop::sendKeyDown(key);
    };
    // The title bar's close button takes the same path as close(). The callback holds a plain
    // reference to the window, whose own state owns the drawn window that keeps it.
    state.drawn->closeRequested = [&window] { window.close(); };
  }
  return *state.drawn;
}

void resignKeyWindow(NSWindow& window) {
  auto& keyWindow = NSApplication::State::of(*NSApplication::sharedApplication()).keyWindow;
  // Hiding a window that is not key must leave the key window alone, hence the comparison. No
  // other window is made key in its place.
  if (keyWindow.lock().get() == &window) keyWindow.reset();
}

}  // namespace

NSWindow::NSWindow() : state_(std::make_unique<State>()) {
  model::checkMainThread("-[NSWindow init]");
  // Incremented before use, so the first window is number 1, the second 2, and a number is not
  // used again.
  state_->number = ++lastWindowNumber;
}

// Defined here, where State is a complete type, as deleting it through its unique_ptr requires.
NSWindow::~NSWindow() = default;

long NSWindow::windowNumber() const {
  return state_->number;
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

// Builds a new window and returns that, leaving this object untouched, so the caller must use the
// result. A style mask that is not a non-negative integer, or a child that is not a view
// controller, gives null; a missing frame, mask or title does not.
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
  // Comes after the frame is set, since the controller's view is sized to it. With several
  // children the last one stays.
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
  state_->frame = contentRect;  // no title bar: the frame is the content
  state_->styleMask = style;
}

void NSWindow::initWithContentRect(NSRect contentRect, NSWindowStyleMask style,
                                   NSBackingStoreType backing, bool defer,
                                   const std::shared_ptr<NSScreen>& screen) {
  // The rectangle is relative to the screen's origin: x = 100 on a screen whose frame starts at
  // 1920 becomes 2020. With a null screen it is taken as it stands.
  state_->screen = screen;
  if (screen) {
    contentRect.origin.x += screen->frame().origin.x;
    contentRect.origin.y += screen->frame().origin.y;
  }
  initWithContentRect(contentRect, style, backing, defer);
}

NSRect NSWindow::frame() const {
  return state_->frame;
}

void NSWindow::setFrame(NSRect frame, bool, bool) {
  model::checkMainThread("-[NSWindow setFrame:display:animate:]");
  state_->frame = frame;
  // The view's frame is in the window's coordinates: a window of 800 by 600 at (300, 200) gives
  // its view (0, 0, 800, 600).
  if (state_->contentView) state_->contentView->setFrame(NSRect{{0, 0}, frame.size});
  if (state_->drawn) x11::setWindowFrame(*state_->drawn->window, desktop::toX(frame));
}

NSWindowLevel NSWindow::level() const {
  return state_->level;
}
void NSWindow::setLevel(NSWindowLevel level) {
  model::checkMainThread("-[NSWindow setLevel:]");
  state_->level = level;
}
NSWindowCollectionBehavior NSWindow::collectionBehavior() const {
  return state_->collectionBehavior;
}
void NSWindow::setCollectionBehavior(NSWindowCollectionBehavior behavior) {
  model::checkMainThread("-[NSWindow setCollectionBehavior:]");
  state_->collectionBehavior = behavior;
}

// The X windows keep no cursor rectangles.
void NSWindow::discardCursorRects() {}

// Events are dispatched as the server sends them; none wait in a queue of the app's.
void NSWindow::discardEventsMatchingMask(NSEventMask, const std::shared_ptr<NSEvent>&) {}

std::string NSWindow::title() const {
  return state_->title;
}
void NSWindow::setTitle(const std::string& title) {
  state_->title = title;
}

void NSWindow::orderBack(const Id&) {
  model::checkMainThread("-[NSWindow orderBack:]");
  // Null when the window is already on screen, so ordering it in again does not repeat the
  // appearance calls.
  auto appearing = isVisible() ? nullptr : state_->contentViewController;
  // Runs before drawnWindow(), so a frame or title set in viewWillAppear at the first showing is
  // what the X window is made with.
  if (appearing) appearing->viewWillAppear();
  x11::showWindow(*drawnWindow(*this).window);
  if (appearing) appearing->viewDidAppear();
}
void NSWindow::makeKeyAndOrderFront(const Id& sender) {
  model::checkMainThread("-[NSWindow makeKeyAndOrderFront:]");
  // Showing comes first because makeKeyWindow gives the focus only to a shown window. An ordinary
  // window is mapped raised, so no separate step brings it to the front.
  orderBack(sender);
  makeKeyWindow();
}
void NSWindow::orderOut(const Id&) {
  model::checkMainThread("-[NSWindow orderOut:]");
  // Must be read before hiding, after which isVisible() is false and the controller would not be
  // told.
  auto disappearing = isVisible() ? state_->contentViewController : nullptr;
  if (disappearing) disappearing->viewWillDisappear();
  if (state_->drawn) x11::hideWindow(*state_->drawn->window);
  resignKeyWindow(*this);
  if (disappearing) disappearing->viewDidDisappear();
}
void NSWindow::close() {
  orderOut(nullptr);
}
bool NSWindow::isVisible() const {
  return state_->drawn && state_->drawn->window->shown;
}
void NSWindow::makeKeyWindow() {
  model::checkMainThread("-[NSWindow makeKeyWindow]");
  // Recorded even for a window not yet shown; the keyboard focus is asked for only when there is a
  // shown X window to take it.
  NSApplication::State::of(*NSApplication::sharedApplication()).keyWindow = self_ptr(this);
  if (state_->drawn && state_->drawn->window->shown) x11::focusWindow(*state_->drawn->window);
}
bool NSWindow::isKeyWindow() const {
  return NSApplication::sharedApplication()->keyWindow().get() == this;
}

void NSWindow::setContentViewController(const std::shared_ptr<NSViewController>& controller) {
  state_->contentViewController = controller;
  // The view follows the controller, and a null controller clears both. Calling setContentView
  // directly leaves the controller as it was.
  setContentView(controller ? controller->view() : nullptr);
}

void NSWindow::setContentView(const std::shared_ptr<NSView>& view) {
  model::checkMainThread("-[NSWindow setContentView:]");
  // The old view is detached before the new one is attached: when both are the same view, the
  // reverse order would leave it without a window.
  if (state_->contentView) state_->contentView->setWindow(nullptr);
  state_->contentView = view;
  if (state_->drawn) state_->drawn->content = view;
  // A null view has by now been cleared from the drawn window as well.
  if (!view) return;
  view->setFrame(NSRect{{0, 0}, state_->frame.size});
  view->setWindow(self_ptr(this));
}

std::optional<x11::Rect> desktop::windowFrameOnScreen(NSWindow& window) {
  auto& drawn = NSWindow::State::of(window).drawn;
  return drawn ? x11::windowFrameOnScreen(*drawn->window) : std::nullopt;
}

// Does nothing before the first showing. The app's record of its key window is not changed here,
// unlike in makeKeyWindow.
void desktop::activateWindow(NSWindow& window) {
  auto& drawn = NSWindow::State::of(window).drawn;
  if (drawn) x11::activateWindow(Host::current().connection(), drawn->window->id);
}
