#pragma once

#include "platform/model/process_store.h"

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
    return store_.state<State>();
  }

  // Whether a service's per-process state exists yet.
  template <class State>
  State* existingState() {
    return store_.existing<State>();
  }

  void requestTermination() { terminationRequested_ = true; }
  bool terminationRequested() const { return terminationRequested_; }

  // Releases what the platform kept for the process, newest first.
  void end() { store_.clear(); }

 private:
  model::ProcessStore store_;
  bool terminationRequested_ = false;
};

}  // namespace sim
