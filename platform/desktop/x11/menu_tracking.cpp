/*
 * Shows a menu as a choice window and sends the chosen item's action, and lists the items of a
 * menu now on screen with their frames. Choices travel as indexes into the menu's item array, so
 * titles are collected in its order.
 */
#include "platform/application.h"
#include "platform/desktop/x11/choice_window.h"
#include "platform/desktop/x11/status_items.h"
#include "platform/event.h"
#include "platform/menu.h"
#include "platform/model/application.h"

using namespace mac;

namespace desktop {

void popUpMenu(const std::shared_ptr<NSMenu>& menu, x11::Point rootLocation) {
  std::vector<std::string> titles;
  for (const auto& item : menu->itemArray()) titles.push_back(item->title());
  auto chosen = runChoiceWindow(ChoiceLayout::Menu, menu->title(), titles, rootLocation);
  // The delegate hears of the close before the action is sent, and also when nothing was chosen.
  if (auto* delegate = dynamic_cast<NSMenuDelegate*>(menu->delegate().get())) {
    delegate->menuDidClose(menu);
  }
  if (!chosen) return;
  auto item = menu->itemArray()[*chosen];
  // The action runs inside a mouse-up event, so it is handled as the result of a click.
  model::handleEvent(std::make_shared<NSEvent>(NSEventType::LeftMouseUp), [&] {
    NSApplication::sharedApplication()->sendAction(item->action(), item->target(), item);
  });
}

std::vector<ShownMenuItem> shownMenuItems() {
  std::vector<ShownMenuItem> items;
  const ChoiceWindow* shown = shownChoiceWindow();
  if (!shown || shown->layout != ChoiceLayout::Menu) return items;
  for (std::size_t i = 0; i < shown->choices.size(); ++i) {
    // An item without a frame on screen is left out, so positions here may differ from those in
    // the menu.
    if (auto frame = choiceFrameOnScreen(*shown, i)) items.push_back({shown->choices[i], *frame});
  }
  return items;
}

}  // namespace desktop
