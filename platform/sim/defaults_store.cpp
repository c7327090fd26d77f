/*
 * Keeps the defaults in a map that is loaded once, at construction, and written back whole after
 * each accepted change. Loading ends with the file's dictionary or with an empty map, and an
 * unreadable file is first set aside. Trouble with saving is not thrown: the first fault is held
 * until takeWriteFault collects it.
 */
#include "platform/sim/defaults_store.h"

#include <chrono>
#include <iostream>
#include <utility>

#include "platform/sim/durable_file.h"
#include "platform/sim/property_list.h"

using namespace mac;

namespace sim {

DefaultsStore::DefaultsStore(std::string path) : path_(std::move(path)) {
  load();
}

std::optional<Value> DefaultsStore::get(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void DefaultsStore::set(const std::string& key, const Value& value) {
  // The check comes before the map is touched, so a refused value changes neither memory nor file.
  // The message cuts the key at its first NUL; without one, find gives npos and substr keeps the
  // whole key.
  if (key.find('\0') != std::string::npos || holdsTextWithNul(value)) {
    fail("cannot store " + key.substr(0, key.find('\0')) +
         ": a text with a NUL character cannot be written to the defaults file");
    return;
  }
  // Memory changes before the file: when the save fails, get still returns the new value.
  values_.insert_or_assign(key, value);
  save();
}

void DefaultsStore::remove(const std::string& key) {
  // Erasing an absent key counts 0 and writes nothing.
  if (values_.erase(key)) save();
}

void DefaultsStore::load() {
  const FileContents contents = readWholeFile(path_);
  switch (contents.outcome) {
    case FileContents::Outcome::missing:
      return;  // no file yet: empty defaults
    case FileContents::Outcome::unreadable:
      keepAside(contents.fault);
      return;
    case FileContents::Outcome::read:
      if (auto dictionary = dictionaryFromPropertyList(contents.bytes)) {
        values_ = std::move(*dictionary);
      } else {
        keepAside("not a property list of a dictionary");
      }
      return;
  }
}

void DefaultsStore::keepAside(const std::string& why) {
  // Dividing by a one-second duration gives a plain number of seconds for the file name.
  const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
  std::string fault;
  if (auto aside =
          moveAsideWithoutReplacing(path_, path_ + ".unreadable-" + std::to_string(stamp), fault)) {
    std::cerr << "stagecurtain: cannot read the defaults file " << path_ << " (" << why
              << "); moved it to " << *aside << " and started with empty defaults\n";
    return;
  }
  mustKeepFile_ = true;
  std::cerr << "stagecurtain: cannot read the defaults file " << path_ << " (" << why
            << ") and cannot move it aside (" << fault
            << "); started with empty defaults and will not replace it\n";
}

void DefaultsStore::save() {
  if (mustKeepFile_) {
    fail("the defaults file " + path_ + " could not be read and is kept as it is: changes " +
         "are not saved");
    return;
  }
  const std::string xml =
      propertyListXmlFromDictionary(Value::Dictionary(values_.begin(), values_.end()));
  if (auto fault = replaceFileDurably(path_, xml)) fail("cannot save the defaults: " + *fault);
}

void DefaultsStore::fail(std::string fault) {
  if (!writeFault_) writeFault_ = std::move(fault);
}

}  // namespace sim
