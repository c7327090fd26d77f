/*
 * Holds the process's one journal, made on first use, and passes events to its callbacks, dropping
 * those with none set.
 */
#include "platform/desktop/host_journal.h"

namespace desktop {

HostJournal& hostJournal() {
  static HostJournal journal;
  return journal;
}

void noteChange() {
  if (hostJournal().somethingHappened) hostJournal().somethingHappened();
}

void noteOtherAppEvent(std::string_view event, const std::optional<std::string>& subject) {
  if (hostJournal().otherAppEvent) hostJournal().otherAppEvent(event, subject);
}

}  // namespace desktop
