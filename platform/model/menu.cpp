#include "platform/menu.h"

namespace mac {

std::shared_ptr<NSMenuItem> NSMenu::addItemWithTitle(const std::string& title,
                                                     const std::string& action,
                                                     const std::string& keyEquivalent) {
  auto item = std::make_shared<NSMenuItem>(title, action, keyEquivalent);
  items_.push_back(item);
  return item;
}

}  // namespace mac
