#pragma once

#include <string>
#include <vector>

#include "console/command_error.h"

// Why a command cannot act on what is on screen, in the same words on every host.

CommandError noMenuOnScreen();
CommandError noMenuItem(const std::string& title, const std::vector<std::string>& items);
CommandError noAlertOnScreen();
CommandError popoverNotOpen();
CommandError noFilePanelOnScreen();
