#include "platform/desktop/host_journal.h"

namespace desktop {

HostJournal& hostJournal() {
  static HostJournal journal;
  return journal;
}

void noteChange() {
  if (hostJournal().somethingHappened) hostJournal().somethingHappened();
}

}  // namespace desktop
