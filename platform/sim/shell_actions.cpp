/*
 * Plays the user's clicks on the menu-bar app and reports what the screen shows of it. A menu on
 * screen takes a click first: only when there is none to close does the click reach the status
 * item or the transient popovers. The state functions build their JSON from the same queries that
 * callers can use on their own.
 */
#include "platform/sim/shell_actions.h"

#include "platform/foundation/json_value.h"
#include "platform/model/application.h"
#include "platform/sim/menu_tracking.h"
#include "platform/sim/popover.h"
#include "platform/sim/power_management.h"
#include "platform/sim/screen_layout.h"
#include "platform/sim/status_items.h"
#include "platform/sim/world.h"

using namespace mac;

namespace sim {
namespace {

NSEventType mouseUpOf(MouseButton button) {
  return button == MouseButton::Left ? NSEventType::LeftMouseUp : NSEventType::RightMouseUp;
}

// Each event type has the bit of its own number: a type of value 2 gives the mask 4.
NSEventMask maskOf(NSEventType type) {
  return NSEventMask{1} << static_cast<unsigned>(type);
}

}  // namespace

bool clickStatusItem(World& world, MouseButton button) {
  // Noted before anything else, so that a click which only closes a menu still counts as activity.
  world.power().noteUserActivity(world.now());
  if (dismissMenu(world)) return true;
  bool clicked = false;
  world.act([&world, &clicked, button] {
    auto item = appStatusItem(world);
    auto statusButton = item ? item->button() : nullptr;
    if (!statusButton) return;
    // Set as soon as a button is found, so the click is reported even when it opens a menu or the
    // mask leaves out this mouse-up.
    clicked = true;
    if (auto menu = item->menu()) {
      trackMenu(menu);
      return;
    }
    const NSEventType type = mouseUpOf(button);
    if (!(statusButton->sendActionMask() & maskOf(type))) return;
    model::handleEvent(std::make_shared<NSEvent>(type), [&] {
      NSApplication::sharedApplication()->sendAction(statusButton->action(), statusButton->target(),
                                                     statusButton);
    });
  });
  return clicked;
}

bool chooseMenuItem(World& world, const std::string& title) {
  auto menu = menuOnScreen(world);
  if (!menu) return false;
  // With two items of the same title, the first one is chosen.
  for (const auto& item : menu->itemArray()) {
    if (item->title() == title) return closeMenuOnScreen(world, item);
  }
  return false;
}

bool dismissMenu(World& world) {
  // A null item closes the menu with nothing chosen.
  return closeMenuOnScreen(world, nullptr);
}

void clickOutside(World& world) {
  world.power().noteUserActivity(world.now());
  // The menu uses up the click: a transient popover stays open until the next one.
  if (dismissMenu(world)) return;
  closeTransientPopovers(world);
}

std::optional<std::string> statusItemImageName(World& world) {
  auto item = appStatusItem(world);
  if (!item || !item->button() || !item->button()->image()) return std::nullopt;
  return item->button()->image()->name();
}

bool statusItemMenuAttached(World& world) {
  auto item = appStatusItem(world);
  return item && item->menu();
}

bool popoverShown(World& world) {
  NSPopover* popover = appPopover(world);
  return popover && popover->isShown();
}

std::optional<NSPopoverBehavior> popoverBehavior(World& world) {
  NSPopover* popover = appPopover(world);
  if (!popover) return std::nullopt;
  return popover->behavior();
}

std::optional<std::vector<std::string>> menuOnScreenTitles(World& world) {
  auto menu = menuOnScreen(world);
  if (!menu) return std::nullopt;
  std::vector<std::string> titles;
  for (const auto& item : menu->itemArray()) titles.push_back(item->title());
  return titles;
}

nlohmann::json statusItemState(World& world) {
  auto item = appStatusItem(world);
  if (!item || !item->button()) return nullptr;
  auto image = statusItemImageName(world);
  // An item whose button has no image still gives an object, with a null image; only a missing
  // item or button makes the whole state null.
  return {{"image", image ? nlohmann::json(*image) : nlohmann::json()},
          {"menuAttached", statusItemMenuAttached(world)},
          {"frame", model::rectJson(statusItemFrame(world))}};
}

nlohmann::json popoverState(World& world) {
  auto behavior = popoverBehavior(world);
  if (!behavior) return nullptr;
  return {{"shown", popoverShown(world)},
          {"behavior", static_cast<long>(*behavior)},
          {"frame", model::rectJson(popoverFrame(world))}};
}

nlohmann::json menuState(World& world) {
  auto titles = menuOnScreenTitles(world);
  if (!titles) return nullptr;
  // A menu without items gives an empty list here, unlike the null for no menu on screen.
  return {{"items", *titles}};
}

}  // namespace sim
