#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/alert.h"

namespace sim {

class World;

// An alert on screen, modal or as a sheet.
struct ShownAlert {
  std::shared_ptr<mac::NSAlert> alert;
  bool sheet = false;
  std::function<void()> answer;  // what pressing its button does
  // A modal alert takes every event of the app until it is answered.
  bool modal = false;
  // The window a sheet hangs from.
  std::weak_ptr<mac::NSWindow> window;
};

// The alerts the app shows now, oldest first.
const std::vector<ShownAlert>& shownAlerts(World& world);
// Puts up an alert window that blocks nothing (a system framework's own window); pressing its
// button closes it.
void showWindowAlert(World& world, const std::shared_ptr<mac::NSAlert>& alert);
// Presses the first button of the newest alert; false when none is on screen.
bool pressAlertButton(World& world);

}  // namespace sim
