#pragma once

#include <string>

// The system's Focus-menu scripts that turn Do Not Disturb on and off, byte for byte: the
// reference the app's texts and the scripting component are checked against.
inline const std::string kEnableDoNotDisturb =
    "    tell application \"System Events\"\n"
    "        tell its application process \"ControlCenter\"\n"
    "            tell its menu bar 1\n"
    "                click its menu bar item \"Focus\"\n"
    "            end tell\n"
    "            tell its window\n"
    "                set currentValue to value of checkbox \"Do Not Disturb\"\n"
    "                set currentState to currentValue as text\n"
    "                if currentState is not equal to \"1\" then\n"
    "                    click checkbox \"Do Not Disturb\"\n"
    "                end if\n"
    "            end tell\n"
    "        end tell\n"
    "        key code 53\n"
    "    end tell\n"
    "\n";

// The disabling text differs in one character only: it compares with "0".
inline const std::string kDisableDoNotDisturb = [] {
  const std::string comparison = "is not equal to \"1\"";
  std::string text = kEnableDoNotDisturb;
  text.replace(text.find(comparison), comparison.size(), "is not equal to \"0\"");
  return text;
}();
