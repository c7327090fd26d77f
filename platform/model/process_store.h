#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace model {

// What the platform keeps alive for one run of the app's process (its windows, timers, status
// items, hotkeys...), one object of each type, made on first use. They go newest first: one
// made later may refer to one made before it, and may still reach it while it goes.
class ProcessStore {
 public:
  ProcessStore() = default;
  ProcessStore(const ProcessStore&) = delete;
  ProcessStore& operator=(const ProcessStore&) = delete;
  ~ProcessStore() { clear(); }

  template <class T>
  T& state() {
    if (T* found = existing<T>()) return *found;
    auto made = std::make_shared<T>();
    states_.emplace_back(typeid(T), made);
    return *made;
  }

  // The object of type T if it was made, else null.
  template <class T>
  T* existing() {
    for (auto& [type, state] : states_) {
      if (type == typeid(T)) return static_cast<T*>(state.get());
    }
    return nullptr;
  }

  // Releases every object, newest first. Each is taken out of the store before it is
  // destroyed, so that one going may still look up those made before it.
  void clear() {
    while (!states_.empty()) {
      auto last = std::move(states_.back());
      states_.pop_back();
      last.second.reset();
    }
  }

 private:
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> states_;
};

}  // namespace model
