/*
 * Translates a shortcut's stored modifier codes into a flag mask, clearing the process-wide
 * recording pair first so that a missing setting leaves nothing of the previously loaded shortcut.
 */
#include "common/stored_shortcut.h"

#include "common/globals.h"
#include "common/settings_keys.h"
#include "platform/user_defaults.h"

using namespace mac;

bool loadStoredShortcut(const char* keyTextKey, const char* flagsKey) {
  std::string& key = currentRecordingKey();
  NSEventModifierFlags& flags = currentRecordingFlags();
  key = "";
  flags = 0;

  auto defaults = NSUserDefaults::standardUserDefaults();
  if (auto text = defaults->objectForKey(keyTextKey); text && text->asString()) {
    key = *text->asString();
  }
  if (auto stored = defaults->objectForKey(flagsKey)) {
    if (auto codes = stored->asIntegerArray()) {
      for (std::int64_t code : *codes) {
        for (const ModifierCode& modifier : kModifierCodes) {
          // Codes 12 and 11 give Control | Command; a code outside the table adds nothing.
          if (modifier.code == code) flags |= modifier.flag;
        }
      }
    }
  }
  return flags != 0;
}
