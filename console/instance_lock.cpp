/*
 * Takes an exclusive lock on a file beside the defaults file without waiting, and sorts the
 * outcome into held, held elsewhere or failed; the holder leaves its process id there for a later
 * launch to read.
 */
#include "console/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

InstanceLock::InstanceLock(const std::string& defaultsFile) : path_(defaultsFile + ".lock") {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
  // O_CLOEXEC keeps a program started from here from inheriting the lock and outliving this
  // process with it.
  descriptor_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor_ < 0) {
    fault_ = std::strerror(errno);
    return;
  }
  if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      state_ = State::heldElsewhere;
    } else {
      fault_ = std::strerror(errno);
    }
    return;
  }
  state_ = State::held;
  // Who holds it, for the message of a second launch; the lock holds even when this fails.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied first, or 99 written over 12345 would leave stray digits behind.
  [[maybe_unused]] const bool written =
      ::ftruncate(descriptor_, 0) == 0 &&
      ::pwrite(descriptor_, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

InstanceLock::~InstanceLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::string InstanceLock::holder() const {
  char buffer[32] = {};
  const ssize_t count = ::pread(descriptor_, buffer, sizeof buffer - 1, 0);
  if (count <= 0) return "";
  std::string text(buffer, static_cast<std::size_t>(count));
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // Text that is not all digits counts as unknown.
  return text.find_first_not_of("0123456789") == std::string::npos ? text : "";
}
