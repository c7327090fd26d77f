#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace model {

// A whole file as read from disk.
struct FileContents {
  enum class Outcome { read, missing, unreadable };
  Outcome outcome = Outcome::missing;
  std::string bytes;  // when read
  std::string fault;  // when unreadable: why (permissions, a folder, an I/O error)
};
FileContents readWholeFile(const std::string& path);

// Replaces the file at `path` with `bytes` so that a crash or a power loss leaves the old file
// or the new one: a temporary file of a unique name beside it is written and synced, renamed
// over the old one, and the folder is synced. The new file keeps the old one's mode, or is the
// user's alone (0600). A link at `path` is replaced, not followed (see resolvedLinkTarget).
// Creates the folder when needed. Gives why it failed, or nothing.
std::optional<std::string> replaceFileDurably(const std::string& path, std::string_view bytes);

// The file that `path` names once every symbolic link at its end is followed (`path` itself when
// it is no link); the target need not exist.
std::string resolvedLinkTarget(const std::string& path);

// While it lives, others that take the lock of the same folder wait their turn (an flock on
// the folder of `path`), so that read-change-write updates of a file there by several
// processes never lose one another's changes. A lock that cannot be had within a second is
// given up: the update goes on rather than hang behind a process that was stopped.
class FolderLock {
 public:
  explicit FolderLock(const std::string& path);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int descriptor_;
};

// Renames the file at `path` to `stem`, or `stem` followed by "-2", "-3", … when that name is
// taken: never replaces another file. Gives the new name, or nothing with `fault` set.
std::optional<std::string> moveAsideWithoutReplacing(const std::string& path,
                                                     const std::string& stem, std::string& fault);

}  // namespace model
