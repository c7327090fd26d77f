#pragma once

#include <string>

// The one app that runs with a defaults file: an exclusive lock (flock) on FILE.lock beside it,
// held while the process lives. The kernel lets go of it when the process ends, however it
// ends, so a crash never blocks the next launch.
class InstanceLock {
 public:
  enum class State {
    held,           // this process is the one
    heldElsewhere,  // another process runs with the same defaults file
    failed,         // no lock could be made (see fault()): nothing tells two launches apart
  };

  // `defaultsFile` with its links followed, so that two names of one file share the lock.
  explicit InstanceLock(const std::string& defaultsFile);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  const std::string& path() const { return path_; }
  // When failed: why.
  const std::string& fault() const { return fault_; }
  // When held elsewhere: the process that holds it, as it wrote itself in the lock file ("" when
  // it cannot be read).
  std::string holder() const;

 private:
  std::string path_;
  int descriptor_ = -1;
  State state_ = State::failed;
  std::string fault_;
};
