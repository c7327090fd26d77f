/*
 * Backs NSWindow with an X window that is made late. Frame, level and title are kept in the Host
 * record and may be set before an X window exists; the first showing creates it from them through
 * drawnWindow, and later changes of frame or title are passed on to it. Ordering out only hides
 * it, so the next showing uses the same one. A list of raw pointers, filled by the constructor and
 * emptied by the destructor, tells which windows exist. Key presses go through the responder
 * chain, with a last link added for closable windows.
 */
#include "platform/window.h"

#include <algorithm>
#include <vector>

#include "platform/carbon_keys.h"
#include "platform/desktop/x11/app_windows.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/ewmh.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/key_press.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/placement.h"
#include "platform/desktop/x11/screen_points.h"
#include "platform/desktop/x11/status_items.h"
#include "platform/event.h"
#include "platform/model/application.h"
#include "platform/model/key_window.h"
#include "platform/model/main_thread_check.h"
#include "platform/model/popover_keyboard.h"
#include "platform/model/window.h"
#include "platform/screen.h"
#include "platform/view_controller.h"

using namespace mac;

// The window is a real X window, made when it first goes on screen: a window below the normal
// level is a desktop layer (the cover), the others are managed windows with the window
// manager's title bar; a titled one opens centred on the monitor that holds the pointer.
struct NSWindow::State::Host {
  NSRect frame{};
  NSWindowLevel level = NSNormalWindowLevel;
  NSWindowCollectionBehavior collectionBehavior = NSWindowCollectionBehaviorDefault;
  std::string title;
  // Null until the window is first shown, then kept while it is hidden; code that touches the X
  // window checks this first.
  std::unique_ptr<desktop::DrawnWindow> drawn;
  long number = 0;
};

namespace {

// The app's windows, kept for its process.
struct AppWindowList {
  // Numbers only go up and are not reused: when windows 1 and 2 exist and 2 is destroyed, the next
  // one is 3.
  long lastNumber = 0;
  std::vector<NSWindow*> live;  // every window that exists, oldest first
};

AppWindowList& appWindowList() {
  return desktop::Host::current().state<AppWindowList>();
}

// At the end of a closable window's responder chain while a key goes down: a key no one took,
// Escape or Control-W, closes the window, as a desktop's windows do.
class CloseKeys : public NSResponder {
 public:
  explicit CloseKeys(NSWindow& window) : window_(window) {}
  void keyDown(const std::shared_ptr<NSEvent>& event) override {
    // Only these four modifiers count, so Escape still closes the window with caps lock on, while
    // Shift-Escape does not.
    const auto modifiers =
        event->modifierFlags() & (NSEventModifierFlagShift | NSEventModifierFlagControl |
                                  NSEventModifierFlagOption | NSEventModifierFlagCommand);
    if ((event->keyCode() == kVK_Escape && modifiers == 0) ||
        (event->keyCode() == kVK_ANSI_W && modifiers == NSEventModifierFlagControl))
      window_.close();
  }

 private:
  NSWindow& window_;
};

void sendKeyDown(NSWindow& window, const x11::KeyEvent& key) {
  if (!(window.styleMask() & NSWindowStyleMaskClosable)) {
    desktop::sendKeyDown(key);
    return;
  }
  std::shared_ptr<NSResponder> last = self_ptr(&window);
  while (auto next = last->nextResponder()) last = next;
  // Placed after the last responder, so it hears only a key that the others passed along. When
  // nothing follows the window in the chain, the last responder is the window itself.
  auto closeKeys = std::make_shared<CloseKeys>(window);
  last->setNextResponder(closeKeys);
  desktop::sendKeyDown(key);
  // Taken off after each press, so the chain ends where it did before and the links do not pile
  // up. The shared pointer keeps this responder valid even if handling the key let go of it.
  last->setNextResponder(nullptr);
}

desktop::DrawnWindow& drawnWindow(NSWindow& window) {
  auto& state = NSWindow::State::of(window);
  auto& host = *state.host;
  if (!host.drawn) {
    // The kind is settled once, from the level at the first showing.
    const auto kind =
        host.level < NSNormalWindowLevel ? x11::WindowKind::DesktopLayer : x11::WindowKind::Normal;
    // Centring replaces the origin the app gave but keeps its size. The result is stored in the
    // frame, so frame() reports where the window was opened. Desktop layers and untitled windows
    // keep the frame they were given.
    if (kind == x11::WindowKind::Normal && (state.styleMask & NSWindowStyleMaskTitled)) {
      const x11::Rect monitor = desktop::monitorWithPointer();
      host.frame = desktop::toMac(
          x11::centreOver(monitor, host.frame.size.width, host.frame.size.height, monitor));
    }
    host.drawn = desktop::createDrawnWindow(kind, desktop::toX(host.frame), host.title);
    host.drawn->content = state.contentView;
    // The callbacks hold the window by reference; that works because the window owns the drawn
    // window and so outlives them. Key releases are dropped here.
    host.drawn->key = [&window](const x11::KeyEvent& key) {
      if (key.down) sendKeyDown(window, key);
    };
    host.drawn->closeRequested = [&window] { window.close(); };
  }
  return *host.drawn;
}

}  // namespace

NSWindow::NSWindow() : state_(std::make_unique<State>()) {
  state_->host = std::make_unique<State::Host>();
  model::checkMainThread("-[NSWindow init]");
  auto& windows = appWindowList();
  state_->host->number = ++windows.lastNumber;
  windows.live.push_back(this);
}

NSWindow::~NSWindow() {
  auto& live = appWindowList().live;
  // Without this the list would keep a dangling pointer for those who walk appWindows().
  if (auto found = std::find(live.begin(), live.end(), this); found != live.end()) live.erase(found);
}

long NSWindow::windowNumber() const {
  return state_->host->number;
}

void NSWindow::initWithContentRect(NSRect contentRect, NSWindowStyleMask style, NSBackingStoreType,
                                   bool) {
  model::checkMainThread("-[NSWindow initWithContentRect:styleMask:backing:defer:]");
  state_->host->frame = contentRect;  // no title bar: the frame is the content
  state_->styleMask = style;
}

NSRect NSWindow::frame() const {
  return state_->host->frame;
}

void NSWindow::setFrame(NSRect frame, bool, bool) {
  model::checkMainThread("-[NSWindow setFrame:display:animate:]");
  state_->host->frame = frame;
  // The view's frame is in the window's own coordinates, so its origin stays at zero and only the
  // size follows.
  if (state_->contentView) state_->contentView->setFrame(NSRect{{0, 0}, frame.size});
  // Before the first showing the frame is only stored, and drawnWindow picks it up later.
  if (state_->host->drawn) x11::setWindowFrame(*state_->host->drawn->window, desktop::toX(frame));
}

NSWindowLevel NSWindow::level() const {
  return state_->host->level;
}
void NSWindow::setLevel(NSWindowLevel level) {
  model::checkMainThread("-[NSWindow setLevel:]");
  // Only stored: to decide the kind of X window, the level has to be set before the first showing.
  state_->host->level = level;
}
NSWindowCollectionBehavior NSWindow::collectionBehavior() const {
  return state_->host->collectionBehavior;
}
void NSWindow::setCollectionBehavior(NSWindowCollectionBehavior behavior) {
  model::checkMainThread("-[NSWindow setCollectionBehavior:]");
  state_->host->collectionBehavior = behavior;
}

// The X windows keep no cursor rectangles.
void NSWindow::discardCursorRects() {}

// Events are dispatched as the server sends them; none wait in a queue of the app's.
void NSWindow::discardEventsMatchingMask(NSEventMask, const std::shared_ptr<NSEvent>&) {}

std::string NSWindow::title() const {
  return state_->host->title;
}
void NSWindow::setTitle(const std::string& title) {
  state_->host->title = title;
  if (state_->host->drawn) x11::setWindowTitle(*state_->host->drawn->window, title);
}

void NSWindow::orderBack(const Id&) {
  model::checkMainThread("-[NSWindow orderBack:]");
  // Read before the window is shown, since showing changes isVisible(). The controller hears of an
  // appearance only when a hidden window comes up; ordering a visible window again calls neither
  // method.
  auto appearing = isVisible() ? nullptr : state_->contentViewController;
  if (appearing) appearing->viewWillAppear();
  x11::showWindow(*drawnWindow(*this).window);
  if (appearing) appearing->viewDidAppear();
}
void NSWindow::makeKeyAndOrderFront(const Id& sender) {
  model::checkMainThread("-[NSWindow makeKeyAndOrderFront:]");
  // Shown first, because makeKeyWindow gives the X focus only to a window that is on screen.
  orderBack(sender);
  makeKeyWindow();
}
void NSWindow::orderOut(const Id&) {
  model::checkMainThread("-[NSWindow orderOut:]");
  // Taken before hiding, as in orderBack: a window that is already hidden sends its controller
  // nothing, though it still resigns as key window.
  auto disappearing = isVisible() ? state_->contentViewController : nullptr;
  if (disappearing) disappearing->viewWillDisappear();
  if (state_->host->drawn) x11::hideWindow(*state_->host->drawn->window);
  ::model::resignKeyWindow(*this);
  if (disappearing) disappearing->viewDidDisappear();
}
void NSWindow::close() {
  // Closing hides the window and no more: the object, its X window and its place in the list
  // remain, and it can be shown again.
  orderOut(nullptr);
}
bool NSWindow::isVisible() const {
  return state_->host->drawn && state_->host->drawn->window->shown;
}
void NSWindow::makeKeyWindow() {
  model::checkMainThread("-[NSWindow makeKeyWindow]");
  // The app's record of its key window changes even while the window is hidden; only the X focus
  // depends on its being shown.
  NSApplication::State::of(*NSApplication::sharedApplication()).keyWindow = self_ptr(this);
  if (NSPopover* popover = desktop::appPopover()) ::model::popoverLostKeyboard(*popover);
  if (state_->host->drawn && state_->host->drawn->window->shown)
    x11::focusWindow(*state_->host->drawn->window);
}
bool NSWindow::isKeyWindow() const {
  return NSApplication::sharedApplication()->keyWindow().get() == this;
}

void NSWindow::setContentView(const std::shared_ptr<NSView>& view) {
  model::checkMainThread("-[NSWindow setContentView:]");
  // The old view is detached before the new one is attached, so setting the same view again leaves
  // it attached.
  if (state_->contentView) state_->contentView->setWindow(nullptr);
  state_->contentView = view;
  // The drawn window holds a content pointer of its own, which would otherwise still name the old
  // view.
  if (state_->host->drawn) state_->host->drawn->content = view;
  if (!view) return;
  view->setFrame(NSRect{{0, 0}, state_->host->frame.size});
  view->setWindow(self_ptr(this));
}

desktop::DrawnWindow* desktop::drawnWindowOf(NSWindow& window) {
  // The pointer stays owned by the window, and is null until the first showing.
  return NSWindow::State::of(window).host->drawn.get();
}

const std::vector<NSWindow*>& desktop::appWindows() {
  return appWindowList().live;
}

std::optional<x11::Rect> desktop::windowFrameOnScreen(NSWindow& window) {
  auto& drawn = NSWindow::State::of(window).host->drawn;
  return drawn ? x11::windowFrameOnScreen(*drawn->window) : std::nullopt;
}

void desktop::activateWindow(NSWindow& window) {
  auto& drawn = NSWindow::State::of(window).host->drawn;
  if (drawn) x11::activateWindow(x11::Host::current().connection(), drawn->window->id);
}

bool desktop::askWindowManagerToClose(NSWindow& window) {
  auto& drawn = NSWindow::State::of(window).host->drawn;
  // A window that was never shown, or is hidden now, has nothing to close. True means that the
  // request was made, not that the window is gone.
  if (!drawn || !drawn->window->shown) return false;
  x11::closeWindow(drawn->window->connection, drawn->window->id);
  return true;
}
