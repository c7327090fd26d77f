#include "platform/status_bar.h"

#include <atomic>
#include <cmath>

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/host.h"
#include "platform/desktop/host_journal.h"
#include "platform/desktop/status_notifier_icon.h"
#include "platform/desktop/x11/choice_window.h"
#include "platform/desktop/x11/display_scale.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/image_pixels.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/screen_points.h"
#include "platform/desktop/x11/status_item.h"
#include "platform/desktop/x11/status_items.h"
#include "platform/desktop/x11/status_tooltip.h"
#include "platform/model/application.h"
#include "platform/model/seam_host.h"
#include "platform/model/status_bar.h"

using namespace mac;

namespace {

// The tray's icons are square, as tall as the tray.
constexpr double kTrayThickness = 24;
// A panel of StatusNotifierItems picks the size it draws at: the tray's, or twice it on a
// screen scaled by two.
const std::vector<int> kNotifierIconSizes = {24, 48};

model::StatusBarItems& statusBarItems() {
  return desktop::Host::current().state<model::StatusBarItems>();
}

}  // namespace

// The button is an icon in the desktop's panel: a StatusNotifierItem while the session's
// watcher has it, else an icon in the system tray (or a bar of its own).
struct NSStatusBarButton::State::Host {
  std::unique_ptr<desktop::services::StatusNotifierItem> notifierItem;
  std::unique_ptr<x11::StatusItem> trayIcon;        // while no watcher has the notifier item
  std::unique_ptr<desktop::StatusTooltip> tooltip;  // the tray icon's
  std::optional<x11::Point> clickPoint;  // where the panel last said the item was clicked
  // What the notifier item's thread posts to the loop runs only while the button is there.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

namespace {

// A press or release on the tray icon: the button acts on the kinds its mask names, with the
// real event as the application's current event.
void buttonMouse(NSStatusBarButton& button, const x11::MouseEvent& mouse) {
  if (mouse.button == x11::MouseButton::Other) return;
  const bool left = mouse.button == x11::MouseButton::Left;
  const NSEventType type =
      left ? (mouse.down ? NSEventType::LeftMouseDown : NSEventType::LeftMouseUp)
           : (mouse.down ? NSEventType::RightMouseDown : NSEventType::RightMouseUp);
  const NSEventMask bit = NSEventMask{1} << static_cast<unsigned>(type);
  if (!(button.sendActionMask() & bit)) return;
  auto event = std::make_shared<NSEvent>(type);
  model::handleEvent(event, [&] { button.performClick(nullptr); });
  desktop::noteChange();
}

// The button as an icon in the system tray (or in a bar of its own), showing its image.
void showInTray(NSStatusBarButton& button) {
  auto& host = *NSStatusBarButton::State::of(button).host;
  NSStatusBarButton* target = &button;
  host.trayIcon = x11::createStatusItem(
      x11::Host::current().connection(),
      [target](const x11::MouseEvent& mouse) { buttonMouse(*target, mouse); });
  x11::StatusItem* icon = host.trayIcon.get();
  host.tooltip =
      std::make_unique<desktop::StatusTooltip>(desktop::DesktopServices::current().appNames().name,
                                               [icon] { return x11::statusItemFrame(*icon); });
  host.trayIcon->pointerOnIcon = [tooltip = host.tooltip.get()](bool on) {
    tooltip->pointerOnIcon(on);
  };
  if (button.image()) button.setImage(button.image());
}

// How far from the pointer a panel's icon can be while the pointer clicks it.
constexpr double kIconReach = 64;

// Where the panel's item was clicked: the point the panel gives, unless the pointer is far
// from it (MATE's panel gives its own top left corner): then the pointer's place, where the
// user just clicked the icon.
x11::Point clickedItemPoint(x11::Point given) {
  auto pointer = desktop::pointerLocation();
  if (!pointer || (std::abs(pointer->x - given.x) <= kIconReach &&
                   std::abs(pointer->y - given.y) <= kIconReach))
    return given;
  return *pointer;
}

// The panel's click: a press and a release of the button it stands for, the popover or menu
// opening where the panel was clicked.
void notifierClicked(NSStatusBarButton& button, desktop::services::NotifierClick click, int x,
                     int y) {
  // Any client of the bus can call the item: while a menu or another modal window runs its
  // loop, a click closes the menu, as a click on the status item does, or is ignored, and never
  // opens a second one.
  if (desktop::modalDepth() > 0) {
    desktop::dismissShownMenu();
    return;
  }
  // The panel says where in the server's pixels.
  const x11::Point given =
      x11::inPoints(x11::Host::current().connection(), x11::Point{double(x), double(y)});
  NSStatusBarButton::State::of(button).host->clickPoint = clickedItemPoint(given);
  x11::MouseEvent mouse;
  mouse.button = click == desktop::services::NotifierClick::Context ? x11::MouseButton::Right
                                                                    : x11::MouseButton::Left;
  mouse.rootLocation = given;
  buttonMouse(button, mouse);
  mouse.down = false;
  buttonMouse(button, mouse);
}

// A StatusNotifierItem for the button when the session bus has a watcher; it gives the tray
// up while the watcher has it, so that a panel that shows both shows the icon once.
void offerToNotifierWatcher(NSStatusBarButton& button) {
  auto& host = *NSStatusBarButton::State::of(button).host;
  desktop::EventLoop& loop = desktop::Host::current().loop();
  NSStatusBarButton* target = &button;
  std::weak_ptr<bool> alive = host.alive;
  auto onLoop = [&loop, alive](std::function<void()> work) {
    desktop::post(loop, [alive, work = std::move(work)] {
      if (alive.lock()) work();
    });
  };
  host.notifierItem = desktop::services::StatusNotifierItem::start(
      desktop::DesktopServices::current().appNames().executable,
      desktop::DesktopServices::current().appNames().name,
      {.registrationChanged =
           [onLoop, target](bool registered) {
             onLoop([target, registered] {
               auto& host = *NSStatusBarButton::State::of(*target).host;
               if (registered) {
                 host.tooltip.reset();
                 host.trayIcon.reset();
               } else if (!host.trayIcon) {
                 showInTray(*target);
               }
             });
           },
       // One click waits on the loop at a time: those that come while it waits (a client
       // flooding the item) are dropped rather than queued without limit.
       .clicked =
           [onLoop, target, waiting = std::make_shared<std::atomic<bool>>(false)](
               desktop::services::NotifierClick click, int x, int y) {
             if (waiting->exchange(true)) return;
             onLoop([target, click, x, y, waiting] {
               waiting->store(false);
               notifierClicked(*target, click, x, y);
             });
           }});
}

}  // namespace

NSStatusBarButton::NSStatusBarButton() : state_(std::make_unique<State>()) {
  state_->host = std::make_shared<State::Host>();
}

void NSStatusBarButton::setImage(const std::shared_ptr<NSImage>& image) {
  state_->image = image;
  cairo_surface_t* pixels = image ? desktop::imagePixels(*image) : nullptr;
  if (!pixels) return;
  if (state_->host->trayIcon) x11::setStatusItemImage(*state_->host->trayIcon, pixels);
  if (state_->host->notifierItem)
    state_->host->notifierItem->setIcon(desktop::iconPixmaps(pixels, kNotifierIconSizes));
}

void model::SeamHost::popUpStatusItemMenu(NSStatusBarButton& button,
                                          const std::shared_ptr<NSMenu>& menu) {
  auto frame = desktop::statusButtonFrame(button).value_or(x11::Rect{});
  desktop::popUpMenu(menu, {frame.x, frame.y + frame.height});
}

std::shared_ptr<NSStatusBar> NSStatusBar::systemStatusBar() {
  return statusBarItems().bar;
}

double NSStatusBar::thickness() const {
  return kTrayThickness;
}

std::shared_ptr<NSStatusItem> NSStatusBar::statusItemWithLength(double length) {
  auto button = std::make_shared<NSStatusBarButton>();
  button->setFrame(NSMakeRect(0, 0, thickness(), thickness()));
  offerToNotifierWatcher(*button);
  auto& notifierItem = NSStatusBarButton::State::of(*button).host->notifierItem;
  if (!notifierItem || !notifierItem->registered()) showInTray(*button);
  return statusBarItems().add(length, button);
}

namespace desktop {

std::shared_ptr<NSStatusItem> appStatusItem() {
  return statusBarItems().firstItem();
}

std::optional<x11::Rect> statusButtonFrame(const NSView& view) {
  auto* button = dynamic_cast<const NSStatusBarButton*>(&view);
  if (!button) return std::nullopt;
  auto& host = *NSStatusBarButton::State::of(*button).host;
  if (host.trayIcon) return x11::statusItemFrame(*host.trayIcon);
  // The panel says where it shows the item only when it is clicked.
  if (host.clickPoint) return x11::Rect{host.clickPoint->x, host.clickPoint->y, 1, 1};
  return std::nullopt;
}

std::optional<x11::Rect> statusTooltipFrame(const NSView& view) {
  auto* button = dynamic_cast<const NSStatusBarButton*>(&view);
  if (!button) return std::nullopt;
  auto& host = *NSStatusBarButton::State::of(*button).host;
  return host.tooltip ? host.tooltip->shownFrame() : std::nullopt;
}

std::optional<std::string> statusNotifierName(const NSView& view) {
  auto* button = dynamic_cast<const NSStatusBarButton*>(&view);
  if (!button) return std::nullopt;
  auto& host = *NSStatusBarButton::State::of(*button).host;
  if (host.trayIcon || !host.notifierItem || !host.notifierItem->registered()) return std::nullopt;
  return host.notifierItem->busName();
}

bool statusItemInTray() {
  auto item = appStatusItem();
  if (!item || !item->button()) return false;
  auto& icon = NSStatusBarButton::State::of(*item->button()).host->trayIcon;
  return icon && x11::statusItemInTray(*icon);
}

}  // namespace desktop
