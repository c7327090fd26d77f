#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace sim {

// Thrown on the app's main thread to end its process at once, as a kill does: it unwinds to
// the event loop, which ends without telling the app.
struct ProcessKilled {};

// One run of the app's process: what the platform keeps for it (its windows, observers, status
// items, hotkeys...). All of it ends with the process; the world goes on.
class Process {
 public:
  Process() = default;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() { end(); }

  // A service's per-process state, made on first use.
  template <class State>
  State& state() {
    for (auto& [type, state] : states_) {
      if (type == typeid(State)) return *static_cast<State*>(state.get());
    }
    auto made = std::make_shared<State>();
    states_.emplace_back(typeid(State), made);
    return *made;
  }

  // Whether a service's per-process state exists yet.
  template <class State>
  State* existingState() {
    for (auto& [type, state] : states_) {
      if (type == typeid(State)) return static_cast<State*>(state.get());
    }
    return nullptr;
  }

  void requestTermination() { terminationRequested_ = true; }
  bool terminationRequested() const { return terminationRequested_; }

  // Releases what the platform kept for the process, newest first.
  void end() {
    // A state may reach others while it goes: take it out of the list before it is destroyed.
    while (!states_.empty()) {
      auto last = std::move(states_.back());
      states_.pop_back();
      last.second.reset();
    }
  }

 private:
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> states_;
  bool terminationRequested_ = false;
};

}  // namespace sim
