/*
 * Keeps the settings in memory and writes them through to a property-list file on each accepted
 * change. A change updates the values, marks its key as changed and then saves; the save rereads
 * the file, lays the marked keys over it and replaces it. Reads are answered from memory, which
 * takes in other processes' changes only at a save. Failures to save are held for the caller to
 * collect.
 */
#include "platform/foundation/defaults_store.h"

#include <chrono>
#include <iostream>
#include <utility>

#include "platform/foundation/durable_file.h"
#include "platform/foundation/property_list.h"

using namespace mac;

namespace model {

DefaultsStore::DefaultsStore(std::string path)
    : path_(std::move(path)), file_(resolvedLinkTarget(path_)) {
  // started_ is still false during this read, so keepAside words its message for a start with
  // empty defaults.
  if (auto stored = readFile()) values_ = std::move(*stored);
  started_ = true;
}

std::optional<Value> DefaultsStore::get(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void DefaultsStore::set(const std::string& key, const Value& value) {
  // Checked before anything is touched, so a refused value leaves both memory and file as they
  // were. The message shows the key only up to its first NUL.
  if (key.find('\0') != std::string::npos || holdsTextWithNul(value)) {
    fail("cannot store " + key.substr(0, key.find('\0')) +
         ": a text with a NUL character cannot be written to the defaults file");
    return;
  }
  values_.insert_or_assign(key, value);
  changed_.insert(key);
  save();
}

void DefaultsStore::remove(const std::string& key) {
  if (!values_.erase(key)) return;
  changed_.insert(key);
  save();
}

std::optional<std::map<std::string, Value>> DefaultsStore::readFile() {
  const FileContents contents = readWholeFile(file_);
  switch (contents.outcome) {
    case FileContents::Outcome::missing:
      return std::nullopt;  // no file (yet): empty defaults
    case FileContents::Outcome::unreadable:
      keepAside(contents.fault);
      return std::nullopt;
    case FileContents::Outcome::read:
      if (auto dictionary = dictionaryFromPropertyList(contents.bytes)) return dictionary;
      keepAside("not a property list of a dictionary");
      return std::nullopt;
  }
  return std::nullopt;
}

void DefaultsStore::keepAside(const std::string& why) {
  const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
  std::string fault;
  if (auto aside =
          moveAsideWithoutReplacing(file_, file_ + ".unreadable-" + std::to_string(stamp), fault)) {
    std::cerr << "stagecurtain: cannot read the defaults file " << file_ << " (" << why
              << "); moved it to " << *aside
              << (started_ ? " and writes the app's settings in its place\n"
                           : " and started with empty defaults\n");
    return;
  }
  // Nothing clears this flag, so every later save by this store is refused.
  mustKeepFile_ = true;
  std::cerr << "stagecurtain: cannot read the defaults file " << file_ << " (" << why
            << ") and cannot move it aside (" << fault
            << (started_ ? "); changes are not saved\n"
                         : "); started with empty defaults and will not replace it\n");
}

void DefaultsStore::save() {
  // What the file holds now, with this store's changes over it. When there is no file (or one
  // that can no longer be read, which is moved aside), this store's values are written.
  // Another process's save in between would be lost: saves take turns.
  FolderLock turn(file_);
  std::optional<std::map<std::string, Value>> stored;
  if (!mustKeepFile_) stored = readFile();
  // Tested after the read, because readFile itself can set the flag when the file has just become
  // unreadable and cannot be moved.
  if (mustKeepFile_) {
    fail("the defaults file " + file_ + " could not be read and is kept as it is: changes " +
         "are not saved");
    return;
  }
  if (stored) {
    // A changed key missing from values_ was removed here. With changed keys a and b, values_
    // holding a=1 and a file holding a=0, b=2, c=3, the result is a=1, c=3.
    for (const std::string& key : changed_) {
      if (auto ours = values_.find(key); ours != values_.end()) {
        stored->insert_or_assign(key, ours->second);
      } else {
        stored->erase(key);
      }
    }
    values_ = std::move(*stored);
  }
  const std::string xml =
      propertyListXmlFromDictionary(Value::Dictionary(values_.begin(), values_.end()));
  // On failure changed_ keeps its keys, so the next save tries them again.
  if (auto fault = replaceFileDurably(file_, xml)) {
    fail("cannot save the defaults: " + *fault);
    return;
  }
  changed_.clear();
}

void DefaultsStore::fail(std::string fault) {
  // Later faults are dropped until takeWriteFault has collected the first.
  if (!writeFault_) writeFault_ = std::move(fault);
}

}  // namespace model
