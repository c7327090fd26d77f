/*
 * Keeps one check for the whole process; installing another replaces it, and null switches
 * checking off.
 */
#include "platform/model/main_thread_check.h"

namespace mac::model {
namespace {
MainThreadCheck installedCheck = nullptr;
}

void setMainThreadCheck(MainThreadCheck check) {
  installedCheck = check;
}

void checkMainThread(const char* call) {
  if (installedCheck) installedCheck(call);
}

}  // namespace mac::model
