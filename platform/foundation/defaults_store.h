#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/value.h"

namespace model {

// The user defaults of the app's domain, kept in a property-list file as on a Mac: read in the
// XML or the binary form, written as XML. Every change replaces the file durably (see
// replaceFileDurably), so a crash or a power loss never leaves half a file. A file that cannot
// be read is moved aside under a name of its own and the app starts from nothing; when it
// cannot even be moved, it is kept and never replaced.
//
// A save writes the keys this store changed over what the file holds by then, so what another
// process (or `defaults write`) changed meanwhile stays. A defaults file that is a symbolic link
// (say, into a dotfiles repository) is read and written at the link's target, as it was when
// the store was made.
class DefaultsStore {
 public:
  explicit DefaultsStore(std::string path);

  const std::string& path() const { return path_; }
  // The file read and written: `path` with its links followed.
  const std::string& file() const { return file_; }
  std::optional<mac::Value> get(const std::string& key) const;
  // A value with a text holding a NUL character is refused: the file could not hold it.
  void set(const std::string& key, const mac::Value& value);
  void remove(const std::string& key);
  const std::map<std::string, mac::Value>& all() const { return values_; }

  // Why changes since the last call did not reach the file (the first reason); nothing when
  // every one did.
  std::optional<std::string> takeWriteFault() { return std::exchange(writeFault_, {}); }

 private:
  // The dictionary the file holds; nothing when it is missing or has been moved aside.
  std::optional<std::map<std::string, mac::Value>> readFile();
  void keepAside(const std::string& why);
  void save();
  void fail(std::string fault);

  std::string path_;
  std::string file_;
  std::map<std::string, mac::Value> values_;
  // Keys set or removed here and not yet saved: what a save writes over the file's contents.
  std::set<std::string> changed_;
  // The file on disk could be neither read nor moved aside: replacing it would lose it.
  bool mustKeepFile_ = false;
  // Past the first read: a file found unreadable now was readable then.
  bool started_ = false;
  std::optional<std::string> writeFault_;
};

}  // namespace model
