/*
 * Gathers changes until take() hands them over and starts afresh, clearing both the entries and
 * the flag.
 */
#include "platform/sim/change_journal.h"

#include <algorithm>
#include <utility>

namespace sim {

void ChangeJournal::note(std::string_view part, double time) {
  anythingRan_ = true;
  // Entries with an event are passed over: a recorded event of a part does not stand in for its
  // plain note.
  const bool known = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.event.empty() && entry.part == part;
  });
  if (!known) entries_.push_back({std::string(part), time, {}, std::nullopt});
}

void ChangeJournal::record(std::string_view part, std::string event,
                           std::optional<std::string> subject, double time) {
  anythingRan_ = true;
  entries_.push_back({std::string(part), time, std::move(event), std::move(subject)});
}

ChangeJournal::Changes ChangeJournal::take() {
  Changes changes{std::exchange(entries_, {}), anythingRan_};
  anythingRan_ = false;
  return changes;
}

}  // namespace sim
