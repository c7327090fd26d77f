#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// What changed in the simulated Mac since someone last looked, in the order it happened, each
// with the simulated time it happened at: the parts of its state (the keys of World::state())
// that changed, and for the parts that tell their own events (an application launched, quit,
// hidden or shown) each event. Besides, whether anything ran at all (a user's action, a due
// task), since the rest may have changed only then.
class ChangeJournal {
 public:
  struct Entry {
    std::string part;
    double time = 0;
    // For an event: what happened ("launched", "hidden", …) and to what, when it has a name.
    std::string event;
    std::optional<std::string> subject;
  };
  struct Changes {
    std::vector<Entry> entries;
    bool anythingRan = false;
  };

  // The first change of a part since the last take() is kept; later ones are the same news.
  void note(std::string_view part, double time);
  // Every event is kept.
  void record(std::string_view part, std::string event, std::optional<std::string> subject,
              double time);
  void noteSomethingRan() { anythingRan_ = true; }
  Changes take();

 private:
  std::vector<Entry> entries_;
  bool anythingRan_ = false;
};

// Notes that a part of the current world's state changed, or records an event of it; nothing
// when no world exists.
void noteChange(std::string_view part);
void recordEvent(std::string_view part, std::string event, std::optional<std::string> subject);

}  // namespace sim
