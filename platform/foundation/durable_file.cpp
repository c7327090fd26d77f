#include "platform/foundation/durable_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

namespace model {
namespace {

std::string describeErrno(int error) {
  return std::strerror(error);
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, as a write only counts once close has reported no error.
  bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

}  // namespace

FileContents readWholeFile(const std::string& path) {
  FileContents contents;
  // Not blocked by a FIFO or a device that has nothing to give: only a regular file is read.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return contents;  // no such file, or no such folder
    contents.outcome = FileContents::Outcome::unreadable;
    contents.fault = describeErrno(errno);
    return contents;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    contents.outcome = FileContents::Outcome::unreadable;
    contents.fault = "not a regular file";
    return contents;
  }
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      contents.outcome = FileContents::Outcome::unreadable;
      contents.fault = describeErrno(errno);
      contents.bytes.clear();
      return contents;
    }
    contents.bytes.append(buffer, static_cast<std::size_t>(count));
  }
  contents.outcome = FileContents::Outcome::read;
  return contents;
}

std::optional<std::string> replaceFileDurably(const std::string& path, std::string_view bytes) {
  const std::string folder = folderOf(path);
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  // A name of its own in the same folder, created only if nothing (not even a link) is there:
  // a link planted under a name we would use never redirects the write.
  std::string temporary =
      folder + "/." + std::filesystem::path(path).filename().string() + ".tmp-XXXXXX";
  Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC | O_NOFOLLOW));
  if (file.get() < 0) return "cannot create a file in " + folder + ": " + describeErrno(errno);
  // A new file is the user's alone (0600); one that replaces a file keeps who may read it.
  struct stat old {};
  if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
      ::fchmod(file.get(), old.st_mode & 07777) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return "cannot give " + temporary + " the mode of " + path + ": " + describeErrno(error);
  }
  if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0 || !file.close()) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return "cannot write " + temporary + ": " + describeErrno(error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return "cannot replace " + path + ": " + describeErrno(error);
  }
  // The rename itself lasts only once the folder that records it is on disk.
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0 || ::fsync(directory.get()) != 0) {
    return "cannot sync the folder " + folder + ": " + describeErrno(errno);
  }
  return std::nullopt;
}

std::string resolvedLinkTarget(const std::string& path) {
  std::filesystem::path resolved = path;
  // As many links as the system itself follows in one path (ELOOP beyond).
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code notALink;
    const std::filesystem::path target = std::filesystem::read_symlink(resolved, notALink);
    if (notALink) break;
    resolved = target.is_absolute() ? target : resolved.parent_path() / target;
  }
  return resolved.string();
}

FolderLock::FolderLock(const std::string& path)
    : descriptor_(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (descriptor_ < 0) return;  // no folder yet: nothing to read there
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::close(std::exchange(descriptor_, -1));
}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::optional<std::string> moveAsideWithoutReplacing(const std::string& path,
                                                     const std::string& stem, std::string& fault) {
  for (int attempt = 1;; ++attempt) {
    const std::string aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      return aside;
    }
    if (errno != EEXIST) {
      fault = describeErrno(errno);
      return std::nullopt;
    }
  }
}

}  // namespace model
